#include "terminal/screenshot.h"

#include <gtest/gtest.h>

#include <string>

#include "support/script_run.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// A screen with every colour (a row of each background, each foreground and
// blink), a double box and a menu whose second prompt is highlighted.
std::unique_ptr<testing::ScriptRun> Sample() {
  std::string body = "CLEA\r\n";
  for (int colour = 0; colour < 16; ++colour)
    body += "SET COLOR TO " + std::to_string(colour * 16 % 128 + colour) + "\r\n@ 0," +
            std::to_string(colour) + " SAY 'x'\r\n";
  body += "SET COLOR TO 142\r\n@ 1,0 SAY 'blink'\r\nSET COLOR TO 7\r\n";
  body += "@ 3,10 TO 6,20 DOUBLE\r\n@ 4,12 PROMPT 'One'\r\n@ 5,12 PROMPT 'Two'\r\nMENU\r\n";
  return testing::RunStatementsText(body, {key::kDown, key::kEsc});
}

TEST(Screenshot, FormatByTheFileNamesEnding) {
  EXPECT_EQ(ScreenshotFormatFor("a/menu.txt"), ScreenshotFormat::kText);
  EXPECT_EQ(ScreenshotFormatFor("menu.svg"), ScreenshotFormat::kSvg);
  EXPECT_EQ(ScreenshotFormatFor("menu.ans"), ScreenshotFormat::kAnsi);
  EXPECT_EQ(ScreenshotFormatFor("menu"), ScreenshotFormat::kAnsi);
  EXPECT_EQ(ScreenshotFormatFor("svg"), ScreenshotFormat::kAnsi);
}

TEST(Screenshot, TextHasTwentyFiveLinesWithoutTrailingBlanks) {
  auto run = Sample();
  std::string text = RenderScreenshot(run->services.screen, ScreenshotFormat::kText);
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  ASSERT_EQ(lines.size(), 25u);
  EXPECT_EQ(lines[0], "xxxxxxxxxxxxxxxx");
  EXPECT_EQ(lines[1], "blink");
  EXPECT_EQ(lines[3], "          ╔═════════╗");
  EXPECT_EQ(lines[4], "          ║ One     ║");
  EXPECT_EQ(lines[6], "          ╚═════════╝");
  EXPECT_EQ(lines[24], "");
}

TEST(Screenshot, AnsiColoursEveryCellAndSendsNoOtherControls) {
  auto run = Sample();
  std::string ansi = RenderScreenshot(run->services.screen, ScreenshotFormat::kAnsi);
  EXPECT_EQ(ansi.substr(0, 11), "\x1b[0;30;40mx");                  // 00h: black on black
  EXPECT_NE(ansi.find("\x1b[0;94;44mx"), std::string::npos);        // 19h: bright blue on blue
  EXPECT_NE(ansi.find("\x1b[0;31;41mx"), std::string::npos);        // 44h: red on red
  EXPECT_NE(ansi.find("\x1b[0;5;93;40mblink"), std::string::npos);  // 8Eh: yellow, blinking
  EXPECT_NE(ansi.find("\x1b[0;30;47mTwo"), std::string::npos);      // the highlight, 70h
  EXPECT_NE(ansi.find("\x1b[0;37;40m          ╔═"), std::string::npos);
  int lines = 0;
  for (std::size_t i = 0; i < ansi.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(ansi[i]);
    if (c == '\n') ++lines;
    if (c == 0x1B) {
      EXPECT_EQ(ansi[i + 1], '[');
    }
    EXPECT_TRUE(c >= 0x20 || c == '\n' || c == 0x1B) << "byte " << int(c) << " at " << i;
  }
  EXPECT_EQ(lines, 25);
}

TEST(Screenshot, SvgPlacesEveryCellByItsColumnInVgaColours) {
  auto run = Sample();
  std::string svg = RenderScreenshot(run->services.screen, ScreenshotFormat::kSvg);
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("viewBox=\"0 0 800 500\""), std::string::npos);
  // Backgrounds: the cell of colour 4 (red) at column 4, the highlight on row 5.
  EXPECT_NE(svg.find("<rect x=\"40\" y=\"0\" width=\"10\" height=\"20\" fill=\"#AA0000\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<text x=\"45\" y=\"15\" fill=\"#AA0000\">x</text>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"120\" y=\"100\" width=\"30\" height=\"20\" fill=\"#AAAAAA\"/>"),
            std::string::npos);
  // Glyphs at their columns' centres; the highlighted prompt in black.
  EXPECT_NE(svg.find("<text x=\"125 135 145\" y=\"115\" fill=\"#000000\">Two</text>"),
            std::string::npos);
  EXPECT_NE(svg.find("<text x=\"125 135 145\" y=\"95\" fill=\"#AAAAAA\">One</text>"),
            std::string::npos);
  // Blink animates; the box is drawn as lines, never as text.
  EXPECT_NE(svg.find("fill=\"#FFFF55\"><animate attributeName=\"visibility\""), std::string::npos);
  // ╔ at row 3, column 10: the outer lines meet at the corner, the inner ones inside it.
  EXPECT_NE(svg.find("<path d=\"M103.5 68.5L110 68.5M106.5 71.5L110 71.5M106.5 71.5L106.5 80"
                     "M103.5 68.5L103.5 80\" stroke=\"#AAAAAA\""),
            std::string::npos);
  EXPECT_EQ(svg.find("╔"), std::string::npos);
  EXPECT_NE(svg.find("class=\"cursor\""),
            std::string::npos);  // the menu shows the cursor at its end
}

}  // namespace
}  // namespace qlix

namespace qlix {
namespace {

// Each form shows every language's characters; a wide one once, over its two cells.
TEST(Screenshot, EveryFormShowsTheCharacters) {
  const std::string line = "Łódź, Ελληνικά, Кириллица, 日本";
  auto run =
      testing::RunStatementsText("CLEA\r\n@ 1,1 SAY '" + line + "'\r\n@ 2,0 SAY 'a&<日>'\r\n");
  const Screen& screen = run->services.screen;
  std::string text = RenderScreenshot(screen, ScreenshotFormat::kText);
  EXPECT_NE(text.find("\n " + line + "\n"), std::string::npos) << text;
  std::string ansi = RenderScreenshot(screen, ScreenshotFormat::kAnsi);
  EXPECT_NE(ansi.find("Кириллица, 日本 "), std::string::npos);
  EXPECT_EQ(ansi.find("日 "), std::string::npos);  // no cell for the right half
  std::string svg = RenderScreenshot(screen, ScreenshotFormat::kSvg);
  // 本 in row 1 starts at column 30: its text stands at the middle of its two cells.
  EXPECT_NE(svg.find("<text x=\"310\" y=\"35\" fill=\"#AAAAAA\" textLength=\"20\">本</text>"),
            std::string::npos)
      << svg;
  EXPECT_NE(svg.find("&amp;"), std::string::npos);
  EXPECT_NE(svg.find(">日</text>"), std::string::npos);
  EXPECT_NE(svg.find("Ł"), std::string::npos);
}

// XML allows neither U+FFFE nor U+FFFF: the SVG shows U+FFFD there, the
// other forms keep the characters.
TEST(Screenshot, SvgWritesCharactersThatXmlRefusesAsTheReplacementCharacter) {
  auto run = testing::RunStatementsText("CLEA\r\n@ 1,1 SAY 'a\xEF\xBF\xBE b\xEF\xBF\xBF'\r\n");
  const Screen& screen = run->services.screen;
  std::string svg = RenderScreenshot(screen, ScreenshotFormat::kSvg);
  EXPECT_EQ(svg.find("\xEF\xBF\xBE"), std::string::npos);
  EXPECT_EQ(svg.find("\xEF\xBF\xBF"), std::string::npos);
  EXPECT_NE(svg.find("a\xEF\xBF\xBD"), std::string::npos) << svg;
  std::string text = RenderScreenshot(screen, ScreenshotFormat::kText);
  EXPECT_NE(text.find(" a\xEF\xBF\xBE b\xEF\xBF\xBF\n"), std::string::npos) << text;
}

}  // namespace
}  // namespace qlix
