#include "interpreter/operands.h"

#include <gtest/gtest.h>

namespace qlix {
namespace {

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
  EXPECT_EQ(text.size(), 80u);
}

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
    if (c.row2 || c.column2 || std::string(c.line).find("TO") != std::string::npos) {
      CoordinatePair second = SecondCoordinatePair(c.line);
      EXPECT_EQ(second.row, c.row2) << c.line;
      EXPECT_EQ(second.column, c.column2) << c.line;
    }
  }
}

TEST(SettingOperand, TheNumberAfterTheFirstTo) {
  EXPECT_EQ(SettingOperand("SET COLOR TO 31"), 31);
  EXPECT_EQ(SettingOperand("SET COLOR TO W/B"), 0);
  EXPECT_EQ(SettingOperand("SET COLOR TO 287") & 0xFF, 0x1F);
}

}  // namespace
}  // namespace qlix
