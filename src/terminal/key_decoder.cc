#include "terminal/key_decoder.h"

#include "vocabulary/code_page.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

constexpr uint8_t kEscByte = 0x1B;
// Longer than any key's sequence: a sequence still open at this length is
// unknown, so an endless one costs neither time nor memory.
constexpr std::size_t kLongestSequence = 64;

DecodedKey Key(KeyCode key, std::size_t consumed) { return {DecodeStatus::kKey, key, consumed}; }
DecodedKey Swallow(std::size_t consumed) { return {DecodeStatus::kSwallowed, 0, consumed}; }
DecodedKey NeedMore(std::size_t available, const DecoderOptions& options) {
  return options.input_paused ? Swallow(available) : DecodedKey{};
}

// Scan codes of the navigation keys, plain (or with Shift), with Ctrl and with Alt.
struct NavigationKey {
  uint8_t plain, ctrl, alt;
};
constexpr NavigationKey kHomeKey{0x47, 0x77, 0x97}, kUpKey{0x48, 0x8D, 0x98},
    kPgUpKey{0x49, 0x84, 0x99}, kLeftKey{0x4B, 0x73, 0x9B}, kRightKey{0x4D, 0x74, 0x9D},
    kEndKey{0x4F, 0x75, 0x9F}, kDownKey{0x50, 0x91, 0xA0}, kPgDnKey{0x51, 0x76, 0xA1},
    kInsertKey{0x52, 0x92, 0xA2}, kDeleteKey{0x53, 0x93, 0xA3};

// The xterm modifier parameter is 1 plus a bit set: 1 Shift, 2 Alt, 4 Ctrl.
bool HasCtrl(int modifier) { return modifier > 1 && ((modifier - 1) & 4); }
bool HasAlt(int modifier) { return modifier > 1 && ((modifier - 1) & 2); }
bool HasShift(int modifier) { return modifier > 1 && ((modifier - 1) & 1); }

KeyCode Navigation(NavigationKey k, int modifier) {
  uint8_t scan = HasCtrl(modifier) ? k.ctrl : HasAlt(modifier) ? k.alt : k.plain;
  return static_cast<KeyCode>(key::kExtended | scan);
}

// F1-F12 (n from 1), in the PC's four banks: plain, Shift, Ctrl, Alt.
KeyCode FunctionKey(int n, int modifier) {
  constexpr int kF1Bank[] = {0x3B, 0x54, 0x5E, 0x68};   // F1-F10 run on from these
  constexpr int kF11Bank[] = {0x85, 0x87, 0x89, 0x8B};  // F12 is one more
  int bank = HasCtrl(modifier) ? 2 : HasAlt(modifier) ? 3 : HasShift(modifier) ? 1 : 0;
  int scan = n <= 10 ? kF1Bank[bank] + n - 1 : kF11Bank[bank] + n - 11;
  return static_cast<KeyCode>(key::kExtended | scan);
}

// The key named by a final byte (CSI or SS3 form), or 0.
KeyCode FinalKey(uint8_t final_byte, int modifier) {
  switch (final_byte) {
    case 'A': return Navigation(kUpKey, modifier);
    case 'B': return Navigation(kDownKey, modifier);
    case 'C': return Navigation(kRightKey, modifier);
    case 'D': return Navigation(kLeftKey, modifier);
    case 'H': return Navigation(kHomeKey, modifier);
    case 'F': return Navigation(kEndKey, modifier);
    case 'P': return FunctionKey(1, modifier);
    case 'Q': return FunctionKey(2, modifier);
    case 'R': return FunctionKey(3, modifier);
    case 'S': return FunctionKey(4, modifier);
    case 'Z': return key::kShiftTab;
    default: return 0;
  }
}

// The key named by CSI number ~.
KeyCode TildeKey(int number, int modifier) {
  switch (number) {
    case 1:
    case 7: return Navigation(kHomeKey, modifier);
    case 2: return Navigation(kInsertKey, modifier);
    case 3: return Navigation(kDeleteKey, modifier);
    case 4:
    case 8: return Navigation(kEndKey, modifier);
    case 5: return Navigation(kPgUpKey, modifier);
    case 6: return Navigation(kPgDnKey, modifier);
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return FunctionKey(number - 10, modifier);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return FunctionKey(number - 11, modifier);
    case 23:
    case 24: return FunctionKey(number - 12, modifier);
    default: return 0;
  }
}

// Up to two numeric parameters of a sequence, separated by ";"; a missing one reads as 1.
struct Parameters {
  int value[2] = {1, 1};
  int count = 0;
  bool plain = true;  // only digits and ";"
};

Parameters ParseParameters(std::string_view text) {
  Parameters p;
  if (text.empty()) return p;
  int index = 0, current = 0;
  bool any = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      if (current < 100000) current = current * 10 + (c - '0');
      any = true;
    } else if (c == ';') {
      if (index < 2) p.value[index] = any ? current : 1;
      ++index, current = 0, any = false;
    } else {
      p.plain = false;
    }
  }
  if (index < 2) p.value[index] = any ? current : 1;
  p.count = index + 1;
  return p;
}

// CSI: ESC [ parameters (30h-3Fh) intermediates (20h-2Fh) final (40h-7Eh).
DecodedKey DecodeCsi(std::string_view b, const DecoderOptions& options) {
  if (b.size() < 3) return NeedMore(b.size(), options);
  if (b[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A to E
    if (b.size() < 4) return NeedMore(b.size(), options);
    uint8_t c = static_cast<uint8_t>(b[3]);
    if (c >= 'A' && c <= 'E') return Key(FunctionKey(c - 'A' + 1, 1), 4);
    return Swallow(c >= 0x40 && c <= 0x7E ? 4 : 3);
  }
  std::size_t i = 2;
  while (i < b.size() && b[i] >= 0x30 && b[i] <= 0x3F) ++i;
  std::size_t parameters_end = i;
  while (i < b.size() && b[i] >= 0x20 && b[i] <= 0x2F) ++i;
  if (i == b.size()) return NeedMore(b.size(), options);
  uint8_t final_byte = static_cast<uint8_t>(b[i]);
  if (final_byte < 0x40 || final_byte > 0x7E) return Swallow(i);  // broken off: drop what came
  std::size_t length = i + 1;
  Parameters p = ParseParameters(b.substr(2, parameters_end - 2));
  if (!p.plain || parameters_end != i) return Swallow(length);
  KeyCode key = final_byte == '~' ? TildeKey(p.value[0], p.value[1])
                                  : FinalKey(final_byte, p.count >= 2 ? p.value[1] : 1);
  if (final_byte == 'R' && p.count == 2)
    return {DecodeStatus::kCursorReport, key, length, p.value[0], p.value[1]};
  return key ? Key(key, length) : Swallow(length);
}

// SS3: ESC O, optional modifier digits, final byte.
DecodedKey DecodeSs3(std::string_view b, const DecoderOptions& options) {
  std::size_t i = 2;
  int modifier = 1;
  for (; i < b.size() && b[i] >= '0' && b[i] <= '9'; ++i) modifier = b[i] - '0';
  if (i >= b.size()) return NeedMore(b.size(), options);
  uint8_t final_byte = static_cast<uint8_t>(b[i]);
  if (final_byte < 0x40 || final_byte > 0x7E) return Swallow(i);
  if (final_byte == 'M') return Key(key::kEnter, i + 1);  // keypad Enter
  KeyCode key = FinalKey(final_byte, modifier);
  return key ? Key(key, i + 1) : Swallow(i + 1);
}

DecodedKey DecodeUtf8Key(std::string_view b, const DecoderOptions& options) {
  char32_t code_point = 0;
  int n = DecodeUtf8(b, code_point);
  if (n == 0) return NeedMore(b.size(), options);
  if (n < 0) return Swallow(1);
  return Key(static_cast<KeyCode>(code_point), static_cast<std::size_t>(n));
}

}  // namespace

DecodedKey DecodeKey(std::string_view b, DecoderOptions options) {
  if (b.empty()) return {};
  uint8_t first = static_cast<uint8_t>(b[0]);
  if (first == kEscByte) {
    if (b.size() == 1) return options.input_paused ? Key(key::kEsc, 1) : DecodedKey{};
    if (b[1] != '[' && b[1] != 'O') return Key(key::kEsc, 1);  // Esc followed by a key of its own
    std::string_view head = b.substr(0, kLongestSequence);
    DecodedKey d = b[1] == '[' ? DecodeCsi(head, options) : DecodeSs3(head, options);
    if (d.status == DecodeStatus::kNeedMore && head.size() == kLongestSequence)
      return Swallow(kLongestSequence);
    return d;
  }
  if (first == 0x7F) return Key(key::kBackspace, 1);
  if (first >= 0x80 && options.utf8) return DecodeUtf8Key(b, options);
  return Key(first, 1);
}

}  // namespace qlix
