// The key decoder over arbitrary bytes: it always makes progress once input
// has paused, never reads past what it is given, and gives only key codes
// that the program knows how to form.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  for (bool utf8 : {false, true}) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    while (!bytes.empty()) {
      qlix::DecodedKey waiting = qlix::DecodeKey(bytes, {utf8, false});
      if (waiting.consumed > bytes.size()) __builtin_trap();
      qlix::DecodedKey d = qlix::DecodeKey(bytes, {utf8, true});
      if (d.consumed == 0 || d.consumed > bytes.size()) __builtin_trap();
      if (d.status == qlix::DecodeStatus::kNeedMore) __builtin_trap();
      if (d.status == qlix::DecodeStatus::kKey && d.key > 0xFF && (d.key & 0x8000) == 0)
        __builtin_trap();
      bytes.remove_prefix(d.consumed);
    }
  }
  return 0;
}
