#include "terminal/terminal_renderer.h"

#include <gtest/gtest.h>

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
      {0x07, kLookNormal}, {0x70, kLookReverse}, {0x1F, kLookBold},   {0x17, kLookNormal},
      {0x00, kLookNormal}, {0x77, kLookNormal},  {0x4E, kLookBold},   {0x2F, kLookBold},
      {0x71, kLookReverse}, {0xF0, kLookReverse | kLookBlink},       {0x87, kLookNormal | kLookBlink},
      {0x6F, kLookBold},   {0x60, kLookReverse},  {0x08, kLookBold},   // dark grey on black: bright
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
  for (char c : text) screen.At(row, column++) = Cell{static_cast<uint8_t>(c), attribute, true};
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

}  // namespace
}  // namespace qlix
