#include "script/script_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/script_run.h"
#include "vocabulary/runtime_error.h"

namespace qlix {
namespace {

using testing::MemorySource;

std::vector<std::string> ReadAll(const std::string& bytes, std::size_t chunk = 3) {
  MemorySource source(bytes, chunk);
  ScriptReader reader(source);
  std::vector<std::string> lines;
  std::string_view line;
  while (!reader.AtEnd() && reader.ReadLine(line)) lines.emplace_back(line);
  return lines;
}

using Lines = std::vector<std::string>;

TEST(ScriptReader, LineEndsAndEndOfFile) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\r\nB\r\n\r\n", {"A", "B", ""}},
      {"A\r\nB", {"A", "B"}},
      {"", {}},
      {"\r\n", {""}},
      {"A\r\n\n\nB", {"A", "B"}},  // a CR with any number of LFs is one line end
      {"A\nB\n", {"A", "B"}},      // Unix line ends
      {"A\n\nB", {"A", "", "B"}},
      {"A\rB\r", {"A", "B"}},  // CR only
      {"A\r\nB\x1A"
       "C\r\nD",
       {"A", "B"}},  // nothing after a Ctrl-Z is read
      {"A\r\n\x1A"
       "B",
       {"A"}},
      {"\x1A", {}},
      {"A\tx\t\r\n", {"A\tx\t"}},
      {std::string("N\0L\r\n", 5), {std::string("N\0L", 3)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ReadAll(c.bytes), c.lines) << c.bytes;
    EXPECT_EQ(ReadAll(c.bytes, 1), c.lines) << c.bytes;
    // In one whole chunk after a leading line, so that the lines are taken
    // straight from the buffer and still meet every rule.
    Lines after_leading = c.lines;
    after_leading.insert(after_leading.begin(), "L");
    EXPECT_EQ(ReadAll("L\r\n" + c.bytes, 1 << 16), after_leading) << c.bytes;
  }
}

TEST(ScriptReader, LongLinesAreCutAndTheRestDropped) {
  std::string long_line(1 << 20, 'x');
  Lines lines = ReadAll(long_line + "\r\nnext\r\n", 4096);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(128, 'x'));
  EXPECT_EQ(lines[1], "next");
}

// A UTF-8 line keeps its characters; a line that is not UTF-8 is read in
// the reader's code page, into UTF-8. The 128 cap counts characters.
TEST(ScriptReader, LinesBecomeCharacters) {
  EXPECT_EQ(ReadAll("\xE2\x95\x94\xE2\x95\x90 caf\xC3\xA9 \xE2\x82\xAC\r\n"),
            Lines{"\xE2\x95\x94\xE2\x95\x90 caf\xC3\xA9 \xE2\x82\xAC"});
  EXPECT_EQ(ReadAll("caf\x82 \xC9\r\n"), Lines{"caf\xC3\xA9 \xE2\x95\x94"});  // code page 437
  MemorySource latin("S\xC6o\r\n");
  ScriptReader in_850(latin, *FindCodePage(850));
  std::string_view line;
  ASSERT_TRUE(in_850.ReadLine(line));
  EXPECT_EQ(line, "S\xC3\xA3o");  // São
  std::string box;
  for (int i = 0; i < 200; ++i) box += "\xE2\x94\x80";
  Lines lines = ReadAll(box + "\r\n");
  EXPECT_EQ(lines[0], box.substr(0, 128 * 3));
  std::string bytes(200, '\xC4');
  lines = ReadAll(bytes + "\r\n");
  EXPECT_EQ(lines[0], box.substr(0, 128 * 3));
}

// The page a person names wins over the guess that a valid UTF-8 line is
// UTF-8; a byte-order mark still makes the file UTF-8; UTF-8 named reads
// every line as UTF-8, a stray byte as '?'.
TEST(ScriptReader, TheNamedCodePageWinsOverTheGuess) {
  struct Case {
    int page;
    const char* bytes;
    const char* line;
  } cases[] = {
      {866, "\xF0\xAB\xAA\xA0 \xE0\xA0\xAA\r\n", "Ёлка рак"},    // both also valid UTF-8
      {866, "\xEF\xBB\xBF\xD1\x80\xD0\xB0\xD0\xBA\r\n", "рак"},  // a UTF-8 file
      {437, "\xD1\x80\xD0\xB0\xD0\xBA\r\n", "рак"},              // no page named: the guess
      {437, "\xF0\xAB\xAA\xA0\x82\r\n", "≡½¬áé"},                // not UTF-8: in 437
      {65001, "S\xC3\xA3o \xFF\r\n", "São ?"},
      {1251, "\xD0\xB0\r\n", "Р°"},  // valid UTF-8 (а), yet in 1251
  };
  for (const Case& c : cases) {
    MemorySource source(c.bytes);
    ScriptReader reader(source, *FindCodePage(c.page));
    std::string_view line;
    ASSERT_TRUE(reader.ReadLine(line)) << c.page;
    EXPECT_EQ(line, c.line) << c.page << " " << c.bytes;
  }
}

// How the bytes arrive (all at once, in small pieces, or a line across the
// buffer's 64 KiB edge) never changes a line, nor whether it was cut.
TEST(ScriptReader, ALineReadsTheSameHoweverItsBytesArrive) {
  std::string selectors;
  for (int i = 0; i < 400; ++i) selectors += "\xEF\xB8\x8F";  // U+FE0F, dropped
  std::string jamo;  // 113 syllables as conjoining jamo: 128 characters once composed
  for (int i = 0; i < 113; ++i) jamo += "\xE1\x84\x80\xE1\x85\xA1\xE1\x86\xA8";  // 각
  struct Case {
    const char* name;
    std::string line;
  } cases[] = {
      {"400 variation selectors", "@ 1,1 SAY 'x" + selectors + "hello'"},
      {"conjoining jamo", "@ 1,1 SAY '" + jamo + "'"},
      {"beyond the raw bound", "x" + selectors + selectors + selectors + selectors + "end"},
      {"ASCII beyond the bound", std::string(5000, 'a')},
  };
  for (const Case& c : cases) {
    const std::string padding(65536 - 700, '*');  // a comment line: the case straddles 64 KiB
    for (bool straddle : {false, true}) {
      std::string bytes = (straddle ? padding + "\n" : "") + c.line + "\nnext\n";
      std::vector<std::pair<std::string, bool>> readings;
      for (std::size_t chunk : {std::size_t{1} << 20, std::size_t{700}, std::size_t{7}}) {
        MemorySource source(bytes, chunk);
        ScriptReader reader(source);
        std::string_view line;
        if (straddle) {
          ASSERT_TRUE(reader.ReadLine(line));
        }
        ASSERT_TRUE(reader.ReadLine(line)) << c.name;
        readings.emplace_back(std::string(line), reader.line_cut());
        ASSERT_TRUE(reader.ReadLine(line));
        EXPECT_EQ(line, "next") << c.name;
      }
      for (const auto& reading : readings)
        EXPECT_EQ(reading, readings.front()) << c.name << (straddle ? ", across 64 KiB" : "");
    }
  }
  EXPECT_EQ(ReadAll("@ 1,1 SAY 'x" + selectors + "hello'\n", 700), Lines{"@ 1,1 SAY 'xhello'"});
  EXPECT_EQ(CharacterCount(ReadAll("'" + jamo + "'\n", 5)[0]), 115u);
}

TEST(ScriptReader, FindsTheStartLineAndCountsLines) {
  MemorySource source("@echo off\r\nqlix %0\r\n  \tprocedure\r\n? 'x'\r\n");
  ScriptReader reader(source);
  reader.FindStartLine();
  EXPECT_EQ(reader.line_number(), 3);
  std::string_view line;
  ASSERT_TRUE(reader.ReadLine(line));
  EXPECT_EQ(line, "? 'x'");
}

TEST(ScriptReader, AByteOrderMarkIsSkippedOnlyAtTheVeryStart) {
  struct Case {
    std::string bytes;
    std::size_t chunk;    // the mark may come in pieces from a pipe
    uint64_t start_line;  // 0: none
  } cases[] = {
      {"\xEF\xBB\xBFPROC\r\n? 'x'\r\n", 1, 1},
      {"\xEF\xBB\xBFPROC\r\n? 'x'\r\n", 2, 1},
      {"\xEF\xBB\xBFPROC\r\n? 'x'\r\n", 4096, 1},
      {"\xEF\xBB\xBF\r\nPROC\r\n? 'x'\r\n", 7, 2},
      {"\xEF\xBB\xBF\xEF\xBB\xBFPROC\r\n? 'x'\r\n", 7, 0},  // a second mark is text
      {"echo\r\n\xEF\xBB\xBFPROC\r\n? 'x'\r\n", 7, 0},
      {"\xEF\xBB", 1, 0},
  };
  for (const Case& c : cases) {
    MemorySource source(c.bytes, c.chunk);
    ScriptReader reader(source);
    reader.FindStartLine();
    EXPECT_EQ(reader.AtEnd() ? 0 : reader.line_number(), c.start_line) << c.bytes << " " << c.chunk;
  }
}

// A pipe whose writer has sent the lines so far and nothing more yet: here a
// read past them fails, where a pipe would wait. Each line is handed over
// without that read, also when the CR of its end came without its LF.
TEST(ScriptReader, ALineIsHandedOverAsSoonAsItsEndHasCome) {
  for (std::size_t sent : {12u, 11u}) {
    MemorySource source("PROC\r\nMENU\r\n", 64);
    source.fail_after = sent;
    ScriptReader reader(source);
    std::string_view line;
    ASSERT_TRUE(reader.FindStartLine().found) << sent;
    ASSERT_NO_THROW(EXPECT_TRUE(reader.ReadLine(line))) << sent;
    EXPECT_EQ(line, "MENU") << sent;
  }
}

TEST(ScriptReader, NoStartLineReachesTheEnd) {
  MemorySource source("PRO\r\nPRO C\r\n");
  ScriptReader reader(source);
  reader.FindStartLine();
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(reader.line_number(), 2);
}

TEST(ScriptReader, ReadErrorIsARuntimeErrorWithTheSystemCode) {
  MemorySource source("PROC\r\nQUIT\r\n");
  source.fail_after = 3;
  source.error = 5;
  ScriptReader reader(source);
  try {
    reader.FindStartLine();
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.number, 5);
  }
}

TEST(Normalise, CommentsBlanksAndKeyword) {
  struct Case {
    const char* line;
    const char* text;
    const char* keyword;
  } cases[] = {
      {"  \tset color to 7  ", "set color to 7", "SET "},
      {"? 'a && b'", "? 'a", "? 'A"},
      {"&& only a comment", "", ""},
      {"QUIT\t", "QUIT\t", "QUIT"},
      {"?", "?", "?"},
      {"clear && x", "clear", "CLEA"},
  };
  for (const Case& c : cases) {
    NormalisedLine out;
    Normalise(c.line, out);
    EXPECT_EQ(out.text.view(), c.text) << c.line;
    EXPECT_EQ(out.keyword.view(), c.keyword) << c.line;
  }
}

}  // namespace
}  // namespace qlix
