#include "terminal/terminal_renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/cp437_cells.h"
#include "vocabulary/code_page.h"

namespace qlix {
namespace {

TEST(TerminalRenderer, PcColoursMapToAnsiColoursByReversingTheBits) {
  // The PC's colour bits are blue (1), green (2), red (4); ANSI's are red
  // (1), green (2), blue (4); bit 3 is brightness on both.
  auto reversed = [](int bgr) { return (bgr & 1) << 2 | (bgr & 2) | (bgr & 4) >> 2; };
  for (int pc = 0; pc < 16; ++pc) {
    EXPECT_EQ(SgrForeground(pc), (pc & 8 ? 90 : 30) + reversed(pc & 7)) << pc;
    EXPECT_EQ(SgrBackground(pc), 40 + reversed(pc & 7)) << pc;
  }
}

TEST(TerminalRenderer, LooksWithoutColourByLuminance) {
  struct Case {
    uint8_t attribute, look;
  } cases[] = {
      {0x07, kLookNormal},
      {0x70, kLookReverse},
      {0x1F, kLookBold},
      {0x17, kLookNormal},
      {0x00, kLookNormal},
      {0x77, kLookNormal},
      {0x4E, kLookBold},
      {0x2F, kLookBold},
      {0x71, kLookReverse},
      {0xF0, kLookReverse | kLookBlink},
      {0x87, kLookNormal | kLookBlink},
      {0x6F, kLookBold},
      {0x60, kLookReverse},
      {0x08, kLookBold},  // dark grey on black: bright
  };
  for (const Case& c : cases) EXPECT_EQ(LookWithoutColour(c.attribute), c.look) << int{c.attribute};
}

Screen Cleared() {
  Screen screen;
  screen.Clear(0x07);
  screen.cursor_known = true;
  return screen;
}

void Put(Screen& screen, int row, int column, std::string_view text, uint8_t attribute) {
  for (char c : text) screen.At(row, column++) = testing::Cp437Cell(c, attribute);
}

TEST(TerminalRenderer, SendsOnlyWhatChanged) {
  TerminalRenderer renderer;
  Screen screen = Cleared();
  Put(screen, 2, 3, "ab", 0x1F);
  std::string out;
  renderer.Render(screen, out);
  EXPECT_EQ(out, "\x1b[0;37;40m\x1b[H\x1b[2J\x1b[3;4H\x1b[97;44mab\x1b[H");
  out.clear();
  renderer.Render(screen, out);
  EXPECT_EQ(out, "");  // nothing changed, nothing sent
  Put(screen, 2, 4, "c", 0x1F);
  Put(screen, 2, 7, "d", 0x17);
  out.clear();
  renderer.Render(screen, out);
  EXPECT_EQ(out, "\x1b[3;5Hc\x1b[2C\x1b[37md\x1b[H");
}

TEST(TerminalRenderer, UndrawnCellsAreNeverSentAndTheFoundCursorComesBack) {
  TerminalRenderer renderer;
  Screen screen;  // nothing cleared, cursor as found
  std::string out;
  renderer.Render(screen, out);
  EXPECT_EQ(out, "");
  Put(screen, 0, 0, "x", 0x07);
  renderer.Render(screen, out);
  EXPECT_EQ(out,
            "\x1b"
            "7\x1b[H\x1b[0;37;40mx\x1b"
            "8");
}

TEST(TerminalRenderer, CursorVisibilityAndBlink) {
  TerminalRenderer renderer;
  Screen screen = Cleared();
  std::string out;
  renderer.Render(screen, out);  // the clear, already on the terminal
  out.clear();
  screen.cursor_visible = false;
  screen.cursor_visibility_asked = true;
  Put(screen, 0, 0, "z", 0xCE);
  renderer.Render(screen, out);
  EXPECT_NE(out.find("\x1b[?25l"), std::string::npos);
  EXPECT_NE(out.find("\x1b[93;41;5mz"), std::string::npos);  // from the clear's known pen
}

TEST(TerminalRenderer, CursorVisibilityIsUnknownUntilAsked) {
  // Nothing about the cursor until the script asks; then the first show is
  // sent even though nothing was hidden here (a program before may have).
  TerminalRenderer renderer;
  Screen screen = Cleared();
  std::string out;
  renderer.Render(screen, out);
  EXPECT_EQ(out.find("\x1b[?25"), std::string::npos);
  screen.cursor_visibility_asked = true;
  out.clear();
  renderer.Render(screen, out);
  EXPECT_EQ(out, "\x1b[?25h");
  out.clear();
  renderer.Render(screen, out);
  EXPECT_EQ(out, "");  // sent once
}

TEST(TerminalRenderer, ScrollUsesTheTerminalAndARegionOnlyWhenNeeded) {
  TerminalRenderer renderer;
  renderer.SetGeometry(40, 80, 10);
  Screen screen;
  screen.ScrollUp(0x07);
  std::string out;
  renderer.Render(screen, out);
  EXPECT_EQ(out.substr(0, 17), "\x1b[11;35r\x1b[35H\n\x1b[r");
}

// Where the terminal erases in its own colours (GNU screen), a clear is
// followed by every blank in the model's colours; where it erases in the
// pen's, by none. Without colour a normal look is left to the erase.
TEST(TerminalRenderer, AClearOnATerminalWithoutColourEraseWritesEveryCell) {
  struct Case {
    bool fills, without_colour;
    uint8_t colour;
    std::size_t blanks;
  } cases[] = {
      {true, false, 0x1F, 0}, {false, false, 0x1F, 2000}, {false, false, 0x07, 2000},
      {false, true, 0x07, 0}, {false, true, 0x70, 2000},
  };
  for (const Case& c : cases) {
    TerminalRenderer renderer;
    renderer.set_erase_fills_colour(c.fills);
    renderer.set_without_colour(c.without_colour);
    Screen screen;
    screen.Clear(c.colour);
    screen.cursor_known = true;
    std::string out;
    renderer.Render(screen, out);
    EXPECT_EQ(static_cast<std::size_t>(std::count(out.begin(), out.end(), ' ')), c.blanks)
        << c.fills << c.without_colour << int{c.colour};
    out.clear();
    renderer.Render(screen, out);
    EXPECT_EQ(out, "");  // once drawn, known
  }
}

// A 7-bit terminal gets no byte from 80h up: box lines through the
// line-drawing set (double ones single), shades as its checkerboard, other
// glyphs as the nearest ASCII, and G0 back on ASCII at the end of a frame.
TEST(TerminalRenderer, ASevenBitTerminalGetsLineDrawingAndAscii) {
  TerminalRenderer renderer;
  renderer.set_seven_bit(true);
  Screen screen = Cleared();
  Put(screen, 0, 0, "\xC9\xCD\xBB\xB3", 0x07);
  Put(screen, 0, 4, "a\x82\xB1\x01", 0x07);
  std::string out;
  renderer.Render(screen, out);
  for (char c : out) EXPECT_LT(static_cast<unsigned char>(c), 0x80) << out;
  EXPECT_NE(out.find("\x1b(0lqkx\x1b(Bae\x1b(0a\x1b(B?"), std::string::npos) << out;
  std::string hand_over;
  renderer.AppendHandOver(hand_over);
  EXPECT_EQ(hand_over, "\x1b[0m\x1b[?25h\x1b(B\x1b[25H\r\n");
}

// The code page's ASCII table: letters lose their accents, lines become
// - | +, and nothing from 80h up is left.
TEST(TerminalRenderer, EveryGlyphHasAnAsciiCharacter) {
  for (int byte = 0; byte < 256; ++byte) {
    unsigned char ascii = static_cast<unsigned char>(kCp437Ascii[byte]);
    EXPECT_TRUE(ascii >= 0x20 && ascii < 0x7F) << byte;
    if (byte >= 0x20 && byte < 0x7F) {
      EXPECT_EQ(ascii, byte);
    }
  }
  EXPECT_EQ(std::string({kCp437Ascii[0x82], kCp437Ascii[0xA5], kCp437Ascii[0xC4], kCp437Ascii[0xBA],
                         kCp437Ascii[0xC9], kCp437Ascii[0xDB]}),
            "eN-|+#");
}

// At the end the terminal's colours come back even when standard output's
// text left the pen unknown, and a cursor that the script hid is shown.
TEST(TerminalRenderer, FinishGivesBackTheColoursAndTheCursor) {
  TerminalRenderer renderer;
  Screen screen = Cleared();
  Put(screen, 1, 1, "x", 0x1F);
  screen.cursor_visible = false;
  screen.cursor_visibility_asked = true;
  std::string out;
  renderer.Render(screen, out);
  renderer.ForgetCursorAndPen();  // a run-time error's message went to the terminal
  out.clear();
  renderer.Finish(screen, out);
  EXPECT_EQ(out, "\x1b[0m\x1b[?25h");
  out.clear();
  renderer.Finish(screen, out);
  EXPECT_EQ(out, "");
  TerminalRenderer untouched;  // a run that never coloured nor hid anything sends nothing
  Screen plain;
  untouched.Render(plain, out);
  out.clear();
  untouched.Finish(plain, out);
  EXPECT_EQ(out, "");
}

// Back from a small size, the whole terminal is cleared in the screen's
// clear colour, so that what lies outside the 80x25 cells keeps it.
TEST(TerminalRenderer, TheClearAfterAFittedMappingUsesTheClearColour) {
  TerminalRenderer renderer;
  renderer.SetGeometry(30, 100, 0);
  Screen screen;
  screen.Clear(0x1F);
  screen.cursor_known = true;
  std::string out;
  renderer.Render(screen, out);
  renderer.SetGeometry(12, 40, 0);
  out.clear();
  renderer.Render(screen, out);
  renderer.SetGeometry(30, 100, 0);
  out.clear();
  renderer.Render(screen, out);
  // The pen is still the clear's blue: the clear goes without a reset before it.
  std::string before_clear = out.substr(0, out.find("\x1b[2J"));
  EXPECT_EQ(before_clear, "\x1b[H") << ::testing::PrintToString(out.substr(0, 40));
}

}  // namespace
}  // namespace qlix
