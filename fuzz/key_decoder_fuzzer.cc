// The key decoder over arbitrary bytes: it always makes progress once input
// has paused, never reads past what it is given, and gives only key codes
// that the program knows how to form: characters and extended keys. Without a pause it waits only
// on a tail shorter than the longest sequence, and a sequence that never ends (its parameters made
// from the input) is dropped after 64 bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "terminal/key_decoder.h"
#include "vocabulary/key_codes.h"

namespace {

constexpr std::size_t kLongestSequence = 64;

void CheckKey(const qlix::DecodedKey& d, std::size_t available) {
  if (d.consumed > available) __builtin_trap();
  if (d.status != qlix::DecodeStatus::kNeedMore && d.consumed == 0) __builtin_trap();
  // A character (no surrogate) or an extended key: kExtended plus a scan code.
  if (d.status == qlix::DecodeStatus::kKey) {
    bool character = d.key < 0x110000 && !(d.key >= 0xD800 && d.key < 0xE000);
    bool extended = d.key >= qlix::key::kExtended && d.key <= (qlix::key::kExtended | 0xFF);
    if (!character && !extended) __builtin_trap();
  }
}

void DecodeWithPause(std::string_view bytes, bool utf8) {
  while (!bytes.empty()) {
    qlix::DecodedKey d = qlix::DecodeKey(bytes, {utf8, true});
    if (d.status == qlix::DecodeStatus::kNeedMore) __builtin_trap();
    CheckKey(d, bytes.size());
    bytes.remove_prefix(d.consumed);
  }
}

void DecodeWithoutPause(std::string_view bytes, bool utf8) {
  while (!bytes.empty()) {
    qlix::DecodedKey d = qlix::DecodeKey(bytes, {utf8, false});
    CheckKey(d, bytes.size());
    if (d.status == qlix::DecodeStatus::kNeedMore) {
      if (bytes.size() >= kLongestSequence) __builtin_trap();  // waits on too much
      return;
    }
    bytes.remove_prefix(d.consumed);
  }
}

void DecodeEndlessSequence(std::string_view data, bool utf8) {
  for (std::string_view intro : {"\x1b[", "\x1bO"}) {
    std::string sequence(intro);
    for (std::size_t i = 0; sequence.size() < 4 * kLongestSequence; ++i)
      sequence.push_back(
          data.empty() ? '1' : "0123456789;"[static_cast<uint8_t>(data[i % data.size()]) % 11]);
    qlix::DecodedKey d = qlix::DecodeKey(sequence, {utf8, false});
    CheckKey(d, sequence.size());
    if (d.status == qlix::DecodeStatus::kNeedMore || d.consumed > kLongestSequence)
      __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (bool utf8 : {false, true}) {
    DecodeWithPause(bytes, utf8);
    DecodeWithoutPause(bytes, utf8);
    DecodeEndlessSequence(bytes, utf8);
  }
  return 0;
}
