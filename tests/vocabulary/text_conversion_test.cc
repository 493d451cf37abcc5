#include "vocabulary/text_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "vocabulary/code_page_tables.h"
#include "vocabulary/unicode.h"

namespace qlix {
namespace {

std::string Utf8Line(const std::string& bytes, std::size_t most = 128) {
  std::string out;
  TextConverter().Convert(bytes, true, most, out);
  return out;
}

std::string InPage(int page, const std::string& bytes) {
  std::string out;
  TextConverter(*FindCodePage(page)).Convert(bytes, false, 128, out);
  return out;
}

// Each language keeps its letters; what a cell cannot show becomes '?'.
TEST(TextConversion, Utf8LinesKeepTheirCharacters) {
  struct Case {
    const char* name;
    std::string line, text;
  } cases[] = {
      {"Polish", "Łódź, zażółć gęślą jaźń", "Łódź, zażółć gęślą jaźń"},
      {"Czech", "Příliš žluťoučký kůň", "Příliš žluťoučký kůň"},
      {"Turkish", "İstanbul ığdır Şişli", "İstanbul ığdır Şişli"},
      {"Vietnamese, marks in either order", "Vie\u0323\u0302t e\u0302\u0323", "Việt ệ"},
      {"Greek", "Ελληνικά", "Ελληνικά"},
      {"Cyrillic", "Кириллица", "Кириллица"},
      {"Hebrew in stored order", "עברית", "עברית"},
      {"box drawing and the euro", "╔═╗ € —", "╔═╗ € —"},
      {"Japanese", "日本語", "日本語"},
      {"emoji with a variation selector", "\u2764\uFE0F \U0001F600", "\u2764 \U0001F600"},
      {"Hangul jamo compose", "\u1112\u1161\u11AB", "한"},
      {"a mark on nothing", "\u0301a", "?a"},
      {"a mark that does not compose", "q\u0301", "q?"},
      {"zero-width and bidirectional marks", "a\u200Bb\u200Dc\u200Fd", "a?b?c?d"},
      {"a C1 control", "a\u0085b", "a?b"},
      {"control bytes keep their glyphs", "\x01\t\x7F\u00E9", "\x01\t\x7F\u00E9"},
  };
  for (const Case& c : cases) EXPECT_EQ(Utf8Line(c.line), c.text) << c.name;
}

TEST(TextConversion, TheCapCountsCharactersAfterComposing) {
  std::string decomposed;
  for (int i = 0; i < 130; ++i) decomposed += "e\u0301";
  std::string out;
  TextConverter converter;
  EXPECT_FALSE(converter.Convert(decomposed, true, 128, out));
  EXPECT_EQ(CharacterCount(out), 128u);
  EXPECT_EQ(out.size(), 256u);  // é is two bytes
  // Each character maps back to where it started in the bytes.
  EXPECT_EQ(converter.SourceOffset(2), 3u);
  EXPECT_EQ(converter.SourceOffset(out.size()), 128u * 3);
}

// A byte script reads right in its own code page; under 437 every byte
// shows exactly its glyph, as it always did.
TEST(TextConversion, ByteLinesInTheirCodePage) {
  struct Case {
    int page;
    std::string bytes, text;
  } cases[] = {
      {437, "\xC9\xCD\xBB caf\x82 \xE1", "╔═╗ café ß"},
      {850, "S\xC6o Paulo, A\x87\xC6o", "São Paulo, Ação"},
      {852, "\x9D\xA2\x64\xAB", "Łódź"},
      {866, "\x8A\xA8\xE0\xA8\xAB\xAB\xA8\xE6\xA0", "Кириллица"},
      {1252, "Caf\xE9 \xD1\x61nd\xFA \x80", "Café Ñandú €"},
      {1252, "a\x81z", "a?z"},  // a byte the code page leaves undefined
      {1251, "\x01\x7F", "\x01\x7F"},
      {1258, "Vi\xEA\xF2t", "Việt"},  // a combining mark byte composes
  };
  for (const Case& c : cases) EXPECT_EQ(InPage(c.page, c.bytes), c.text) << c.page;
  for (int byte = 0x80; byte < 0x100; ++byte) {
    std::string out = InPage(437, std::string(1, static_cast<char>(byte)));
    char expected[4];
    EXPECT_EQ(out, std::string(expected, EncodeUtf8(kCp437Glyph[byte], expected))) << byte;
  }
  EXPECT_EQ(FindCodePage(999), nullptr);
  EXPECT_EQ(FindCodePage(437), &Cp437Page());
}

// In a double-byte page a lead byte and its trail are one character; a lead
// byte whose trail makes none is '?', and the trail is read on its own.
TEST(TextConversion, DoubleBytePages) {
  struct Case {
    int page;
    std::string bytes, text;
  } cases[] = {
      {932, "\x83\x7C\x95\x5C\x83\x68\x83\x41", "ポ表ドア"},  // trails | \\ h A
      {932, "\xB1\xB2 \x80", "ｱｲ ?"},  // single bytes: half-width katakana, a C1 control
      {936, "\xD6\xD0\xCE\xC4 \x81\x40", "中文 丂"},
      {949, "\xC7\xD1\xB1\xDB \x81\x41", "한글 갂"},
      {950, "\xA4\xA4\xA4\xE5", "中文"},
      {932, "a\x83", "a?"},  // a lead byte that ends the line
      {932,
       "\x83\x20"
       "b",
       "? b"},                               // a trail that makes no character
      {932, "\x88\x40x", "?@x"},             // nor does 40h after 88h: it is read alone
      {936, "\xD6\x7F\xD6\xD0", "?\x7F中"},  // 7Fh keeps its glyph
  };
  for (const Case& c : cases) EXPECT_EQ(InPage(c.page, c.bytes), c.text) << c.page << " " << c.text;
}

// Every character of a double-byte page written back in that page reads as
// the same character again.
TEST(TextConversion, DoubleByteCharactersRoundTrip) {
  for (int number : {932, 936, 949, 950}) {
    const CodePageTable& page = *FindCodePage(number);
    int characters = 0;
    for (int lead = 0x81; lead <= 0xFE; ++lead)
      for (int trail = 0x40; trail <= 0xFE; ++trail) {
        const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
        int length = 0;
        char32_t c = CharacterInPage(page, std::string_view(pair, 2), length);
        if (length != 2) continue;
        ++characters;
        char utf8[4];
        std::string bytes = TextInPage(std::string(utf8, EncodeUtf8(c, utf8)), page);
        int again = 0;
        ASSERT_EQ(bytes.size(), 2u) << number << " " << lead << " " << trail;
        EXPECT_EQ(CharacterInPage(page, bytes, again), c) << number << " " << lead << " " << trail;
      }
    EXPECT_GT(characters, 9000) << number;
  }
  EXPECT_EQ(TextInPage("ｱ中x€", *FindCodePage(932)), "\xB1\x92\x86x?");
}

TEST(TextConversion, CellsAndCase) {
  EXPECT_EQ(CellCount("日本 ab"), 7u);
  EXPECT_EQ(CellCount("Łódź"), 4u);
  EXPECT_EQ(OffsetAtCell("日本x", 2), 3u);
  EXPECT_EQ(OffsetAtCell("日本x", 3), 6u);  // the character that starts past it
  EXPECT_EQ(CellWidth(U'\U0001F600'), 2);
  EXPECT_EQ(CellWidth(U'é'), 1);
  EXPECT_EQ(CellWidth(U'─'), 1);  // ambiguous width takes one cell
  EXPECT_EQ(CaseFolded("Écran"), CaseFolded("éCRAN"));
  EXPECT_EQ(CaseFolded("ΣΊΣΥΦΟΣ"), CaseFolded("σίσυφοσ"));
  EXPECT_NE(CaseFolded("a"), CaseFolded("á"));
  EXPECT_EQ(SimpleCaseFold(U'Ł'), U'ł');
  EXPECT_EQ(SimpleCaseFold(U'Ж'), U'ж');
}

}  // namespace
}  // namespace qlix
