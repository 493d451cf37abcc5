/*
 * Checks how operands are read from a statement line: the delimited text, the coordinate pairs and
 * the number of a SET. Lines go straight to the readers, with no script or screen involved. The
 * pair and text readers also take an optional extent, which reports the offsets they read from;
 * the values and the offsets are tested separately.
 */
#include "interpreter/operands.h"

#include <gtest/gtest.h>

namespace qlix {
namespace {

// A quote is preferred to a comma that stands earlier, as in the first case. The text runs to the
// last delimiter of the same kind, so the inner quote of 'It's' stays in it.
TEST(DelimitedText, BetweenTheFirstAndTheLastDelimiter) {
  struct Case {
    const char* line;
    const char* text;
  } cases[] = {
      {"@ 5,10 SAY 'Hello'", "Hello"},
      {"? \"Hi\"", "Hi"},
      {"? |a|b|", "a|b"},
      {"?? 'It's'", "It's"},
      {"? '", ""},
      {"?", ""},
      {"??", ""},
      {"? x", ""},
      {"? 'a,b'", "a,b"},
  };
  for (const Case& c : cases) {
    DelimitedText text;
    ReadDelimitedText(c.line, text);
    EXPECT_EQ(text.view(), c.text) << c.line;
  }
  DelimitedText text;
  ReadDelimitedText("? '" + std::string(100, 'x') + "'", text);
  // The stored text stops at 80 characters; the other 20 are dropped.
  EXPECT_EQ(text.size(), 80u);
}

// With no comma after TO, the column repeats the row, so "TO 3" gives 3,3. Numbers keep 16 bits:
// 70000 - 65536 = 4464.
TEST(CoordinatePairs, FirstAndSecond) {
  struct Case {
    const char* line;
    int row, column, row2, column2;
  } cases[] = {
      {"@ 5,10 SAY 'Hello'", 5, 10, 0, 0},
      {"@5,10", 5, 10, 0, 0},
      {"@ 5 SAY 'x'", 5, 0, 0, 0},
      {"@ 1,2 TO 3", 1, 2, 3, 3},
      {"@ 2,2 TO 10,40 DOUBLE", 2, 2, 10, 40},
      {"@ 0x10,0xa SAY 'x'", 16, 10, 0, 0},
      {"@ 0X10,0XA TO 0X2,0X3", 0, 0, 0, 0},  // upper-cased: no hex prefix
      {"@ -3,70000", -3, 4464, 0, 0},         // the low 16 bits, signed
      {"@ 5,1 SAY 'a,b'", 5, 1, 0, 0},
      {"@ 5,0 CLEAR TO 7,79", 5, 0, 7, 79},
  };
  for (const Case& c : cases) {
    CoordinatePair first = FirstCoordinatePair(c.line);
    EXPECT_EQ(first.row, c.row) << c.line;
    EXPECT_EQ(first.column, c.column) << c.line;
    // The second pair is read only for lines that have a TO or expect a value there.
    if (c.row2 || c.column2 || std::string(c.line).find("TO") != std::string::npos) {
      CoordinatePair second = SecondCoordinatePair(c.line);
      EXPECT_EQ(second.row, c.row2) << c.line;
      EXPECT_EQ(second.column, c.column2) << c.line;
    }
  }
}

// Where each operand was read, as 0-based offsets: what the checker points
// at and judges.
TEST(OperandExtents, WhereEachReadingStartsAndStops) {
  // Ends are exclusive, and a start includes the blank before the number: in "@ 5,10" the row
  // covers offsets 1 and 2, the comma is at 3 and the column covers 4 and 5.
  struct Case {
    const char* line;
    uint16_t row_start, row_end, comma, column_start, column_end;
  } first_pairs[] = {
      {"@ 5,10 SAY 'x'", 1, 3, 3, 4, 6},
      {"@ 4 20 SAY 'x'", 1, 3, kNoOffset, 0, 0},  // no comma: the column is read from the "@"
      {"@ 5.20 SAY 'x'", 1, 3, kNoOffset, 0, 0},
      {"@ 5 SAY 'a,7'", 1, 3, 10, 11, 12},  // the first comma is in the text
      {"@ x,5", 1, 2, 3, 4, 5},             // the reading stops at the x
  };
  for (const Case& c : first_pairs) {
    PairExtent e;
    FirstCoordinatePair(c.line, &e);
    EXPECT_EQ(e.row.start, c.row_start) << c.line;
    EXPECT_EQ(e.row.end, c.row_end) << c.line;
    EXPECT_EQ(e.comma, c.comma) << c.line;
    EXPECT_EQ(e.column.start, c.column_start) << c.line;
    EXPECT_EQ(e.column.end, c.column_end) << c.line;
  }
  PairExtent second;
  // The comma at offset 3 belongs to the first pair and must not be found here.
  SecondCoordinatePair("@ 1,1 TO 8 30", &second);
  EXPECT_EQ(second.row.start, 8);
  EXPECT_EQ(second.row.end, 10);
  EXPECT_EQ(second.comma, kNoOffset);
  EXPECT_EQ(second.column.start, 8);  // the row again

  struct TextCase {
    const char* line;
    uint16_t delimiter, start, end;
    bool cut;
  } texts[] = {
      {"? 'ab'", 2, 3, 5, false},
      {"@ 1,1 SAY ,hi,", 3, 4, 13, false},  // the first comma is the row's
      {"? '", 2, 3, 3, false},              // the delimiter stands once: nothing
      {"?", 0, 1, 1, false},
  };
  for (const TextCase& c : texts) {
    DelimitedText text;
    TextExtent e;
    ReadDelimitedText(c.line, text, &e);
    EXPECT_EQ(e.delimiter, c.delimiter) << c.line;
    EXPECT_EQ(e.start, c.start) << c.line;
    EXPECT_EQ(e.end, c.end) << c.line;
    EXPECT_EQ(e.cut, c.cut) << c.line;
    EXPECT_EQ(text.size(), static_cast<std::size_t>(c.end - c.start)) << c.line;
  }
  DelimitedText long_text;
  TextExtent cut;
  ReadDelimitedText("? '" + std::string(100, 'x') + "'", long_text, &cut);
  EXPECT_TRUE(cut.cut);
  // The extent spans the 100 characters written, not the 80 kept, so the two sizes agree only
  // while cut is false.
  EXPECT_EQ(cut.end - cut.start, 100);
}

TEST(SettingOperand, TheNumberAfterTheFirstTo) {
  EXPECT_EQ(SettingOperand("SET COLOR TO 31"), 31);
  EXPECT_EQ(SettingOperand("SET COLOR TO W/B"), 0);
  // 287 is 256 + 31, so its low byte is 0x1F; the mask leaves open whether the reader returns the
  // wider number.
  EXPECT_EQ(SettingOperand("SET COLOR TO 287") & 0xFF, 0x1F);
}

}  // namespace
}  // namespace qlix
