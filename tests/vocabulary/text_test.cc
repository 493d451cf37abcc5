/*
 * Pins down the edge cases of the text helpers: comparison, one-based positions, trimming,
 * upper-casing, number reading and fixed-capacity storage. The tests share no state and can run in
 * any order.
 */
#include "vocabulary/text.h"

#include <gtest/gtest.h>

namespace qlix {
namespace {

TEST(SameBeforeTrailingBlanks, IgnoresTrailingBlanksOnlyAndKeepsCase) {
  EXPECT_TRUE(SameBeforeTrailingBlanks("SET ", "SET"));
  EXPECT_TRUE(SameBeforeTrailingBlanks("", "   "));
  EXPECT_FALSE(SameBeforeTrailingBlanks("SET\t", "SET"));
  EXPECT_FALSE(SameBeforeTrailingBlanks("set", "SET"));
  EXPECT_FALSE(SameBeforeTrailingBlanks("", "A"));
  EXPECT_FALSE(SameBeforeTrailingBlanks("PRO", "PROC"));  // no prefix matching
}

TEST(TextOps, PositionsSubstringsAndTrims) {
  // Positions count from 1, so T is the seventh character; 0 means not found.
  EXPECT_EQ(FindPosition("TO", "@ 1,1 TO 2,2"), 7u);
  EXPECT_EQ(FindPosition("", "abc"), 0u);
  EXPECT_EQ(FindPosition("x", "abc"), 0u);
  EXPECT_FALSE(Contains("", "abc"));
  EXPECT_FALSE(Contains("a", ""));
  EXPECT_EQ(Substring("abcdef", 2, 3), "bcd");
  // A length of -1 takes the rest: from position 5, "ef".
  EXPECT_EQ(Substring("abcdef", 5, -1), "ef");
  EXPECT_EQ(Substring("abcdef", 0, 2), "");
  EXPECT_EQ(Substring("abcdef", 7, 2), "");
  EXPECT_EQ(Substring("abcdef", 2, 0), "");
  EXPECT_EQ(LeftPart("ab", 4), "ab");
  EXPECT_EQ(TrimLeft(" \t x "), "x ");
  // Only spaces are trimmed, so the tab stops it.
  EXPECT_EQ(TrimTrailingBlanks(" x \t "), " x \t");
  FixedText<8> upper;
  UpperCase("az{`AZ1", upper);
  EXPECT_EQ(upper.view(), "AZ{`AZ1");
}

TEST(UpperCase, EveryByteValueInEveryPositionOfAWord) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // Shifts 0 to 7 put each byte value at every offset within an eight-byte word.
  for (std::size_t shift = 0; shift < 8; ++shift) {
    std::string text = std::string(shift, 'q') + all;
    FixedText<kLineCapacity * 4> upper;
    UpperCase(text, upper);
    std::string expected;
    for (char c : text) expected += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    EXPECT_EQ(upper.view(), expected) << shift;
  }
}

// Leading spaces are skipped but a tab is not; the prefix and hex digits count only in lower case,
// so 0x1F stops at F and gives 1. Values wrap to 32 bits: 4294967297 is 2^32 + 1, hence 1.
TEST(TextToInteger, FollowsTheNumberRules) {
  struct Case {
    const char* text;
    int32_t value;
  } cases[] = {
      {"42", 42},
      {"  7,3", 7},
      {"\t7", 0},
      {"-12", -12},
      {"+5x", 5},
      {"0x1f", 31},
      {"0x1F", 1},
      {"0X1f", 0},
      {"0x-a", -10},
      {"abc", 0},
      {"", 0},
      {"- 5", 0},
      {"4294967297", 1},
      {"2147483648", INT32_MIN},
      {"0xffffffff", -1},
      {"12 34", 12},
  };
  for (const Case& c : cases) EXPECT_EQ(TextToInteger(c.text), c.value) << c.text;
}

TEST(FixedText, CutsAtCapacity) {
  FixedText<4> t("abcdef");
  EXPECT_EQ(t.view(), "abcd");
  // Push on a full text returns false.
  EXPECT_FALSE(t.Push('x'));
}

}  // namespace
}  // namespace qlix
