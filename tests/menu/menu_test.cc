/*
 * Checks how prompts and keys become a choice, and what a menu leaves behind in colours, cursor
 * and prompt list. Layout tables are turned into script text by MenuScript and run on the
 * in-memory console with a fixed list of keys; the result is read from the exit code and the
 * screen cells. The exit code is the number of the prompt picked, or 255 after Esc, when the keys
 * run out and after a runtime error. The prompt store is tested through scripts for its size
 * limit, and directly on a RunState for redrawing and numbering.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/prompt_services.h"
#include "services/screen_services.h"
#include "support/script_run.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/runtime_error.h"

namespace qlix {
namespace {

using testing::RunStatementsText;
using namespace key;

// Row and column serve both as the numbers in the `@` statement and as the cell to look at
// afterwards. The text goes between single quotes as it is, so it must not hold one itself.
struct Place {
  int row, column;
  std::string text;
};

const std::vector<Place> kColumn = {{5, 10, "One"}, {6, 10, "Two"}, {7, 10, "Three"}};
const std::vector<Place> kRow = {{5, 10, "One"}, {5, 30, "Two"}, {5, 50, "Three"}};
// Listed row by row, so A2 is number 2 and B1 number 3. Down from A1 is expected to reach A2, the
// next in order, and not B1 below it.
const std::vector<Place> kGrid = {{5, 10, "A1"}, {5, 40, "A2"}, {6, 10, "B1"}, {6, 40, "B2"}};
const std::vector<Place> kSingle = {{5, 10, "Only"}};
// Q is drawn on the cell of P. Neither the arrows nor End are expected to leave the first of the
// two.
const std::vector<Place> kSamePlace = {{5, 10, "P"}, {5, 10, "Q"}};
// The leading blank of ' Edit' must be skipped when first letters are compared. Edit and Exit
// share a letter, so 'E' has to pick the first even when Exit is highlighted.
const std::vector<Place> kInitials = {
    {5, 10, " Edit"}, {6, 10, "Exit"}, {7, 10, "2nd"}, {8, 10, "help"}};

std::string MenuScript(const std::vector<Place>& prompts) {
  std::string script = "CLEA\r\n";
  for (const Place& p : prompts)
    script += "@ " + std::to_string(p.row) + "," + std::to_string(p.column) + " PROMPT '" + p.text +
              "'\r\n";
  return script + "MENU\r\n";
}

// The number of the prompt drawn in the enhanced colour, 0 when none is.
int Highlighted(const testing::ScriptRun& run, const std::vector<Place>& prompts,
                uint8_t enhanced = 0x70) {
  // The loop doesn't stop at the first match, so with two prompts highlighted the later number is
  // returned: a highlight left behind on 3 while 1 is chosen would show up as 3.
  int found = 0;
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    const Place& p = prompts[i];
    int column = p.column;
    // The colour alone can't tell two prompts on the same cell apart; the first character says
    // which of them was drawn last.
    if (run.Attribute(p.row, column) == enhanced &&
        run.Character(p.row, column) == static_cast<uint8_t>(p.text[0]))
      found = static_cast<int>(i) + 1;
  }
  return found;
}

TEST(SelectionLoop, KeysToChoices) {
  struct Case {
    const char* name;
    const std::vector<Place>* layout;
    std::vector<KeyCode> keys;
    int exit_code;
    int highlighted;
  } cases[] = {
      {"enter at once", &kColumn, {kEnter}, 1, 1},
      {"column down", &kColumn, {kDown, kDown, kEnter}, 3, 3},
      {"column down wraps", &kColumn, {kDown, kDown, kDown, kEnter}, 1, 1},
      {"column right", &kColumn, {kRight, kEnter}, 2, 2},
      {"column up wraps", &kColumn, {kUp, kEnter}, 3, 3},
      {"column left", &kColumn, {kLeft, kLeft, kEnter}, 2, 2},
      {"row right", &kRow, {kRight, kRight, kEnter}, 3, 3},
      {"row down", &kRow, {kDown, kEnter}, 2, 2},
      {"row up wraps", &kRow, {kUp, kEnter}, 3, 3},
      {"row left wraps", &kRow, {kLeft, kLeft, kLeft, kEnter}, 1, 1},
      {"grid down is next in order", &kGrid, {kDown, kEnter}, 2, 2},
      {"grid down twice", &kGrid, {kDown, kDown, kEnter}, 3, 3},
      {"grid up wraps", &kGrid, {kUp, kEnter}, 4, 4},
      {"end", &kColumn, {kEnd, kEnter}, 3, 3},
      {"end in a row", &kRow, {kEnd, kEnter}, 3, 3},
      {"end from the middle", &kGrid, {kDown, kEnd, kEnter}, 4, 4},
      {"home", &kColumn, {kDown, kDown, kHome, kEnter}, 1, 1},
      {"home on the first", &kColumn, {kHome, kEnter}, 1, 1},
      {"ignored keys",
       &kColumn,
       {kPgDn, kPgUp, key::kExtended | 0x3B, key::kExtended | 0x86, 0xA0, kInsert, kEnter},
       1,
       1},
      {"a NUL (Ctrl-Space) does nothing", &kColumn, {kDown, 0, kDown, kEnter}, 3, 3},
      {"esc", &kColumn, {kDown, kEsc}, 255, 2},
      {"single prompt arrows", &kSingle, {kDown, kUp, kLeft, kRight, kEnd, kHome, kEnter}, 1, 1},
      {"same place arrows", &kSamePlace, {kDown, kRight, kUp, kLeft, kEnter}, 1, 1},
      {"same place end", &kSamePlace, {kEnd, kEnter}, 1, 1},
      {"initial lower case", &kInitials, {'e'}, 1, 1},
      {"initial upper case", &kInitials, {kDown, 'E'}, 1, 1},
      {"initial miss", &kInitials, {'x', kDown, kEnter}, 2, 2},
      {"initial digit", &kInitials, {'2'}, 3, 3},
      {"initial on the highlighted prompt", &kInitials, {kDown, kDown, kDown, 'H'}, 4, 4},
      {"keys run out", &kColumn, {kDown}, 255, 2},
  };
  for (const Case& c : cases) {
    auto run = RunStatementsText(MenuScript(*c.layout), c.keys);
    EXPECT_EQ(run->exit_code, c.exit_code) << c.name;
    // Esc and running out of keys leave the highlight where it was, so these rows expect 255 as
    // the exit code and still 2 as the highlighted prompt.
    EXPECT_EQ(Highlighted(*run, *c.layout), c.highlighted) << c.name;
    // One read beyond the list is allowed, for the read that finds no key left. More would mean
    // that the menu went on asking after its end.
    EXPECT_LE(run->console.keys_read, static_cast<int>(c.keys.size()) + 1) << c.name;
  }
}

// Beyond ASCII the first letters compare by simple case folding, in any
// alphabet; the first entry with that initial wins, as in ASCII.
TEST(SelectionLoop, FirstLettersInAnyAlphabet) {
  // 'Ñandú' comes before 'ñu', so both cases of the letter pick 3. 'Łódź' has leading blanks to
  // skip. For 'ÿ' the capital is U+0178 and the small letter U+00FF, so no fixed distance between
  // the cases would do.
  const std::string menu =
      "@ 1,1 PROMPT 'Archive'\r\n@ 2,1 PROMPT 'Écran'\r\n@ 3,1 PROMPT 'Ñandú'\r\n"
      "@ 4,1 PROMPT 'ñu'\r\n@ 5,1 PROMPT '  Łódź'\r\n@ 6,1 PROMPT 'Ελλάδα'\r\n"
      "@ 7,1 PROMPT 'Кино'\r\n@ 8,1 PROMPT 'ÿes'\r\nMENU\r\n";
  struct Case {
    KeyCode key;
    int exit_code;
  } cases[] = {
      {U'é', 2}, {U'É', 2}, {U'ñ', 3}, {U'Ñ', 3}, {U'ł', 5}, {U'Ł', 5},   {U'ε', 6},
      {U'Ε', 6}, {U'к', 7}, {U'К', 7}, {'a', 1},  {U'Ÿ', 8}, {U'e', 255},
  };
  // The plain 'e' must not match 'É': accents are kept. It picks nothing, the keys run out and the
  // code is 255.
  for (const Case& c : cases) {
    auto run = RunStatementsText(menu, {c.key});
    EXPECT_EQ(run->exit_code, c.exit_code) << static_cast<uint32_t>(c.key);
  }
}

TEST(SelectionLoop, HighlightFollowsTheKeysOnScreen) {
  auto run = RunStatementsText(MenuScript(kColumn), {kDown, kDown, kEnter});
  // Must stop the test when it fails, because the next line indexes the list. Snapshot 1 is taken
  // after the first Down and before the second.
  ASSERT_EQ(run->console.screens_at_key.size(), 3u);
  const Screen& before_second_key = run->console.screens_at_key[1];
  EXPECT_EQ(before_second_key.At(6, 10).attribute, 0x70);
  EXPECT_EQ(before_second_key.At(5, 10).attribute, 0x07);
  EXPECT_EQ(before_second_key.At(7, 10).attribute, 0x07);
}

TEST(MenuStatement, RestoresCursorAndColoursAndEndsTheRun) {
  // Changes the cursor and both colours before the menu, so that their return to the defaults can
  // be seen. Colour 31 is 0x1F and 78 is 0x4E, the attributes looked for in the cells below.
  auto run = RunStatementsText("SET CURSOR OFF\r\nSET COLOR TO 31\r\nSET ICOLOR TO 78\r\n" +
                                   MenuScript(kColumn) + "? 'after'\r\n",
                               {kDown, kEnter});
  EXPECT_EQ(run->exit_code, 2);
  EXPECT_TRUE(run->services.screen.cursor_visible);
  EXPECT_EQ(run->services.standard_colour, 0x07);
  EXPECT_EQ(run->services.enhanced_colour, 0x70);
  EXPECT_EQ(run->Attribute(6, 10), 0x4E);  // chosen prompt keeps the highlight of its time
  EXPECT_EQ(run->Attribute(5, 10), 0x1F);
  EXPECT_EQ(run->services.prompts.count, 0);
  // The menu ends the script, so the statement after it must leave no output.
  EXPECT_EQ(run->console.echoed.find("after"), std::string::npos);
}

TEST(PromptStatement, DrawsAtOnceAndSayWins) {
  // The word TO inside a text doesn't turn a PROMPT into another statement, but SAY does. Row 4
  // would look the same either way; the prompt count is what tells the two apart.
  auto run = RunStatementsText("CLEA\r\n@ 3,4 PROMPT 'Go TO'\r\n@ 4,4 PROMPT 'SAY it'\r\n");
  EXPECT_EQ(run->Row(3).substr(0, 9), "    Go TO");
  EXPECT_EQ(run->services.prompts.count, 1);  // the second line is a SAY
  EXPECT_EQ(run->Row(4).substr(0, 10), "    SAY it");
}

// The area takes 10 bytes plus the text per prompt and accepts a prompt
// only while more than 520 of its 1500 bytes are left.
TEST(PromptArea, BoundaryOfRuntimeError271) {
  struct Case {
    std::size_t text_length;
    int accepted;
  } cases[] = {{1, 90}, {80, 11}, {0, 98}};
  // With one letter a prompt takes 11 bytes: after 89 of them 521 bytes are left and the 90th
  // fits, after 90 only 510 are left. With 80 letters, 10 prompts leave 600 and 11 leave 510. With
  // no text, 98 prompts leave exactly 520, which is no longer enough.
  for (const Case& c : cases) {
    std::string text(c.text_length, 'x');
    auto fill = [&](int n) {
      std::string script;
      for (int i = 0; i < n; ++i) script += "@ 1,1 PROMPT '" + text + "'\r\n";
      return script;
    };
    // QUIT in place of MENU ends the run with 0 and without a key wait, and the prompts are still
    // there to be counted.
    auto ok = RunStatementsText(fill(c.accepted) + "QUIT\r\n");
    EXPECT_EQ(ok->exit_code, 0) << c.text_length;
    EXPECT_EQ(ok->services.prompts.count, c.accepted);
    auto full = RunStatementsText(fill(c.accepted + 1) + "QUIT\r\n");
    EXPECT_EQ(full->exit_code, 255) << c.text_length;
    EXPECT_EQ(full->console.standard_output, "\r\nBRIXT Runtime: Error #000271\r\n\r\n");
  }
}

TEST(PromptServices, RedrawByNumber) {
  MemoryConsole console;
  RunState s{console};
  AddPrompt(s, "ab");
  // Set after the prompt was added: a redraw must use the colours of the moment, not those the
  // prompt was first drawn in.
  s.standard_colour = 0x1F;
  s.enhanced_colour = 0x4E;
  RedrawPrompt(s, 1, true);
  EXPECT_EQ(s.screen.At(0, 0).attribute, 0x4E);
  // Drawing in the enhanced colour must leave the standard colour as it was for what is written
  // next.
  EXPECT_EQ(s.standard_colour, 0x1F);
  RedrawPrompt(s, 7, true);  // no such prompt: nothing
  RedrawPrompt(s, 1, false);
  // Looks at the second letter, so a redraw that reached just the first cell would fail.
  EXPECT_EQ(s.screen.At(0, 1).attribute, 0x1F);
  ReleasePrompts(s);
  MoveCursor(s, 3, 3);
  AddPrompt(s, "c");
  RedrawPrompt(s, 1, true);  // numbering starts again after a release
  EXPECT_EQ(s.screen.At(3, 3).attribute, 0x4E);
}

}  // namespace
}  // namespace qlix
