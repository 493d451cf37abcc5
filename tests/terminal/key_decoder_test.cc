/*
 * Checks how raw terminal input becomes key codes, one DecodeKey call at a time. A helper feeds it
 * a byte string repeatedly, dropping the consumed bytes after each call, so whole sequences can be
 * compared as key lists. Other tests call the decoder directly to see its status when input breaks
 * off and the position in a cursor report.
 */
#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// Decodes a whole byte string as the key reader would once input has paused.
std::vector<KeyCode> Keys(std::string bytes, bool utf8 = false) {
  std::vector<KeyCode> keys;
  while (!bytes.empty()) {
    DecodedKey d = DecodeKey(bytes, {utf8, true});
    EXPECT_NE(d.consumed, 0u) << bytes;
    // EXPECT_NE does not stop the function, and erasing zero bytes would make this loop endless.
    if (d.consumed == 0) break;
    if (d.status == DecodeStatus::kKey || d.status == DecodeStatus::kCursorReport)
      keys.push_back(d.key);
    bytes.erase(0, d.consumed);
  }
  return keys;
}

using K = std::vector<KeyCode>;

// The parameter after the semicolon is the modifier: 2 is Shift, 3 Alt, 5 Ctrl. Shift changes F1
// (0x54 instead of 0x3B) but leaves an arrow as the plain arrow.
TEST(KeyDecoder, SequencesToKeyCodes) {
  struct Case {
    const char* bytes;
    K keys;
  } cases[] = {
      {"\x1b[A\x1b[B\x1b[C\x1b[D", {key::kUp, key::kDown, key::kRight, key::kLeft}},
      {"\x1bOA\x1bOB\x1bOH\x1bOF", {key::kUp, key::kDown, key::kHome, key::kEnd}},
      {"\x1b[H\x1b[F\x1b[1~\x1b[4~\x1b[7~\x1b[8~",
       {key::kHome, key::kEnd, key::kHome, key::kEnd, key::kHome, key::kEnd}},
      {"\x1b[5~\x1b[6~\x1b[2~\x1b[3~", {key::kPgUp, key::kPgDn, key::kInsert, key::kDelete}},
      {"\x1bOP\x1bOS\x1b[15~\x1b[21~\x1b[23~\x1b[24~",
       {key::kExtended | 0x3B, key::kExtended | 0x3E, key::kExtended | 0x3F, key::kExtended | 0x44,
        key::kExtended | 0x85, key::kExtended | 0x86}},
      {"\x1b[11~\x1b[[A\x1b[[E",
       {key::kExtended | 0x3B, key::kExtended | 0x3B, key::kExtended | 0x3F}},
      {"\x1b[1;5A\x1b[1;3B\x1b[1;2C\x1b[5;5~",
       {key::kExtended | 0x8D, key::kExtended | 0xA0, key::kRight, key::kExtended | 0x84}},
      {"\x1b[1;2P\x1b[15;5~\x1b[24;3~",
       {key::kExtended | 0x54, key::kExtended | 0x62, key::kExtended | 0x8C}},
      {"\x1b[Z", {key::kShiftTab}},
      {"\r\x7f"
       "a\x01",
       {key::kEnter, key::kBackspace, 'a', 1}},
      {"\x1b", {key::kEsc}},
      {"\x1b\x1b[A", {key::kEsc, key::kUp}},
      {"\x1bx", {key::kEsc, 'x'}},
      {"\x1b[99~\x1b[200;1;5x\x1b[?1;2c"
       "a",
       {'a'}},        // unknown sequences are swallowed whole
      {"\x1b[", {}},  // broken off when input paused
  };
  for (const Case& c : cases) EXPECT_EQ(Keys(c.bytes), c.keys) << c.bytes;
}

// The same lone Esc byte that gives kEsc after a pause must wait here, since a sequence may still
// follow.
TEST(KeyDecoder, WaitsForMoreUnlessInputPaused) {
  for (const char* partial : {"\x1b", "\x1b[", "\x1b[1;", "\x1bO", "\xE2\x94"}) {
    DecodedKey d = DecodeKey(partial, {true, false});
    EXPECT_EQ(d.status, DecodeStatus::kNeedMore) << partial;
  }
}

TEST(KeyDecoder, Utf8AndBytes) {
  EXPECT_EQ(Keys("\xC3\xA9\xE2\x82\xAC"
                 "a",
                 true),
            (K{U'é', U'€', 'a'}));  // a character arrives as itself
  EXPECT_EQ(Keys("\xC3\xA9", false), (K{0xC3, 0xA9}));
  // FFh cannot start a UTF-8 character, so it is consumed without a key and the next byte still
  // decodes.
  EXPECT_EQ(Keys("\xFF"
                 "b",
                 true),
            (K{'b'}));
}

TEST(KeyDecoder, CursorReport) {
  DecodedKey d = DecodeKey("\x1b[12;40R", {});
  EXPECT_EQ(d.status, DecodeStatus::kCursorReport);
  EXPECT_EQ(d.row, 12);
  EXPECT_EQ(d.column, 40);
  // All eight bytes count: Esc, [, 1, 2, ;, 4, 0 and R.
  EXPECT_EQ(d.consumed, 8u);
}

}  // namespace
}  // namespace qlix
