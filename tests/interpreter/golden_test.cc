// Golden screens: a script and keys in, the whole screen (25 rows of text
// and the attributes that matter) and the exit code out.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/script_run.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// Runs scripts from a table with their queued keys and compares the exit code, the screen text and
// the listed attributes with a stored picture; a separate test covers wrapping and scrolling. A
// picture may stop early: rows left off must be blank, while attributes left off are not compared.
struct Golden {
  const char* name;
  std::string script;
  std::vector<KeyCode> keys;
  int exit_code;
  std::vector<std::string> rows;        // 25 rows of code page 437 bytes
  std::vector<std::string> attributes;  // 25 rows of one letter per cell, by kAttributeLetters
};

// The scripts give colours in decimal, so 31 shows up as 0x1F, 14 as 0x0E and 7 as 0x07; 0x70 is
// the highlight where no SET ICOLOR has run.
const std::map<char, uint8_t> kAttributeLetters = {
    {'.', 0x07}, {'T', 0x1F}, {'H', 0x70}, {'Y', 0x0E}};

// The text must fit in kScreenColumns: the subtraction is unsigned, so a longer text would wrap it
// to a huge count.
std::string Row(const std::string& text) {
  return text + std::string(kScreenColumns - text.size(), ' ');
}

// In the first entry Down moves from Edit to Print and Enter exits with 2, the entry's number
// counted from 1; Esc in the second gives 255 instead.
const Golden kGoldens[] = {
    {"menu with title, box and highlight",
     "CLEA\r\nSET COLOR TO 31\r\n@ 0,0 CLEAR TO 0,79\r\n@ 0,2 SAY 'Title'\r\nSET COLOR TO 7\r\n"
     "@ 2,10 TO 6,30 DOUBLE\r\nSET COLOR TO 14\r\n@ 3,12 SAY 'Pick:'\r\nSET COLOR TO 7\r\n"
     "@ 4,12 PROMPT 'Edit'\r\n@ 5,12 PROMPT 'Print'\r\nMENU\r\n",
     {key::kDown, key::kEnter},
     2,
     {Row("  Title"), Row(""), Row("          \xC9" + std::string(19, '\xCD') + "\xBB"),
      Row("          \xBA Pick:             \xBA"), Row("          \xBA Edit              \xBA"),
      Row("          \xBA Print             \xBA"),
      Row("          \xC8" + std::string(19, '\xCD') + "\xBC")},
     {std::string(kScreenColumns, 'T'), Row(""), Row(""), Row("            YYYYY"),
      Row("            ...."), Row("            HHHHH")}},
    {"Esc leaves the highlight on the entry it was on",
     "CLEA\r\nSET ICOLOR TO 14\r\n@ 1,1 PROMPT 'One'\r\n@ 2,1 PROMPT 'Two'\r\nMENU\r\n",
     {key::kDown, key::kEsc},
     255,
     {Row(""), Row(" One"), Row(" Two")},
     {Row(""), Row(" ..."), Row(" YYY")}},
    {"a single box, its inside cleared",
     "CLEA\r\n@ 0,0 SAY 'xxxxx'\r\n@ 1,0 SAY 'xxxxx'\r\n@ 0,0 TO 2,4\r\n@ 1,1 CLEAR TO 1,3\r\n",
     {},
     0,
     {Row("\xDA\xC4\xC4\xC4\xBF"), Row("\xB3   \xB3"), Row("\xC0\xC4\xC4\xC4\xD9")},
     {}},
};

TEST(Golden, Screens) {
  for (const Golden& g : kGoldens) {
    auto run = testing::RunStatementsText(g.script, g.keys);
    EXPECT_EQ(run->exit_code, g.exit_code) << g.name;
    for (std::size_t r = 0; r < g.rows.size(); ++r)
      EXPECT_EQ(run->Row(static_cast<int>(r)), g.rows[r]) << g.name << " row " << r;
    // A picture with no rows skips this check instead of demanding a blank screen.
    for (std::size_t r = g.rows.size(); r < kScreenRows && !g.rows.empty(); ++r)
      EXPECT_EQ(run->Row(static_cast<int>(r)), Row("")) << g.name << " row " << r;
    for (std::size_t r = 0; r < g.attributes.size(); ++r) {
      for (std::size_t c = 0; c < g.attributes[r].size(); ++c) {
        char letter = g.attributes[r][c];
        // A space leaves the cell's attribute unchecked.
        if (letter == ' ') continue;
        EXPECT_EQ(run->Attribute(static_cast<int>(r), static_cast<int>(c)),
                  kAttributeLetters.at(letter))
            << g.name << " row " << r << " column " << c;
      }
    }
  }
}

TEST(Golden, WrapAndScroll) {
  auto run = testing::RunStatementsText(
      "CLEA\r\n@ 0,0 SAY 'top'\r\n@ 23,75 SAY 'abcdefghij'\r\n? 'last'\r\n");
  // The text wraps from row 23 to row 24; the new line on row 24 scrolls one row.
  EXPECT_EQ(run->Row(0), Row(""));  // "top" has scrolled away
  // Columns 75 to 79 hold five letters, so "abcde" stays on row 23 and "fghij" goes to row 24; the
  // scroll then lifts both by one.
  EXPECT_EQ(run->Row(22), Row(std::string(75, ' ') + "abcde"));
  EXPECT_EQ(run->Row(23), Row("fghij"));
  EXPECT_EQ(run->Row(24), Row("last"));
}

}  // namespace
}  // namespace qlix
