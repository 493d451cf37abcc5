#include "vocabulary/code_page.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace qlix {
namespace {

TEST(CodePage, GlyphsOfKnownBytes) {
  EXPECT_EQ(kCp437Glyph[0x00], u' ');
  EXPECT_EQ(kCp437Glyph[0x01], u'☺');
  EXPECT_EQ(kCp437Glyph[0x1B], u'←');
  EXPECT_EQ(kCp437Glyph[0x41], u'A');
  EXPECT_EQ(kCp437Glyph[0x7F], u'⌂');
  EXPECT_EQ(kCp437Glyph[0x80], u'Ç');
  EXPECT_EQ(kCp437Glyph[0xB3], u'│');
  EXPECT_EQ(kCp437Glyph[0xC9], u'╔');
  EXPECT_EQ(kCp437Glyph[0xDB], u'█');
  EXPECT_EQ(kCp437Glyph[0xE1], u'ß');
  EXPECT_EQ(kCp437Glyph[0xFE], u'■');
  EXPECT_EQ(kCp437Glyph[0xFF], u'\u00A0');
}

TEST(CodePage, EveryByteRoundTripsThroughUnicode) {
  for (int b = 1; b < 256; ++b) EXPECT_EQ(UnicodeToCp437(kCp437Glyph[b]), b) << b;
  EXPECT_EQ(UnicodeToCp437(U'€'), -1);
}

TEST(CodePage, Utf8OfGlyphs) {
  EXPECT_EQ(Cp437ToUtf8(0xC4), "─");
  EXPECT_EQ(Cp437ToUtf8('a'), "a");
  EXPECT_EQ(Cp437ToUtf8(0x00), " ");
}

// A 7-bit terminal shows each letter's nearest ASCII letter, one a cell:
// by its decomposition, else by a short table, else '?'.
TEST(CodePage, TheNearestAsciiOfAnyLetter) {
  auto ascii = [](std::u32string_view text) {
    std::string out;
    for (char32_t c : text) out.push_back(AsciiOf(c));
    return out;
  };
  EXPECT_EQ(ascii(U"Zażółć gęślą jaźń"), "Zazolc gesla jazn");
  EXPECT_EQ(ascii(U"Tiếng Việt"), "Tieng Viet");
  EXPECT_EQ(ascii(U"łĐøħı αβ дл"), "lDohi ab dl");
  EXPECT_EQ(ascii(U"a–b—c “q” ‘s’ … •"), "a-b-c \"q\" 's' . *");
  EXPECT_EQ(ascii(U"é╔日ж"), "e+??");  // code page 437's own, and nothing near
}

TEST(Utf8, ValidatesAndDecodes) {
  struct Case {
    std::string bytes;
    bool valid;
  } cases[] = {
      {"abc", true},
      {"\xC3\xA9", true},
      {"\xE2\x94\x80", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xC3", false},
      {"\xA9", false},
      {"\xC0\xAF", false} /* overlong */,
      {"\xED\xA0\x80", false} /* surrogate */,
      {"\xFF", false},
  };
  for (const Case& c : cases) {
    Utf8Validator v;
    for (char b : c.bytes) v.Feed(static_cast<uint8_t>(b));
    EXPECT_EQ(v.Valid(), c.valid) << c.bytes;
  }
  char32_t cp = 0;
  EXPECT_EQ(DecodeUtf8("\xE2\x94\x80x", cp), 3);
  EXPECT_EQ(cp, U'─');
  EXPECT_EQ(DecodeUtf8("\xE2\x94", cp), 0);
  EXPECT_EQ(DecodeUtf8("\xE2x", cp), -1);
}

}  // namespace
}  // namespace qlix
