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
