// The checker and a run read every line alike: for generated SAY and PROMPT
// lines, the checker is silent exactly when the run shows the text that the
// line's author wrote at the place the author wrote, and what its findings
// say the run shows is what the run shows.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <string>
#include <vector>

#include "checker/checker.h"
#include "interpreter/line_decision.h"
#include "support/script_run.h"

namespace qlix {
namespace {

using testing::MemorySource;
using testing::RunStatementsText;

// A line as an author might write it, and what the author means by it.
struct WrittenLine {
  std::string line;
  bool sloppy = false;  // written so that no reader can be sure of the meaning: a finding is owed
  int row = 0, column = 0;
  std::string text;
  bool prompt = false;
};

class LineWriter {
 public:
  explicit LineWriter(uint32_t seed) : random_(seed) {}

  WrittenLine Next() {
    WrittenLine w;
    w.row = Pick<int>({{70, Between(0, 24)},
                       {10, Between(25, 40)},
                       {5, Between(-3, -1)},
                       {5, Between(250, 300)},
                       {10, 24}});
    w.column = Pick<int>(
        {{60, Between(0, 79)}, {25, Between(60, 79)}, {10, Between(80, 90)}, {5, Between(-2, -1)}});
    std::string row = Number(w.row, w), column = Number(w.column, w);
    std::string word = Word(w);
    w.text = Text();
    w.line = "@ " + row + Separator(w) + column + " " + word + " " + Delimited(w.text, w);
    return w;
  }

 private:
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Between(1, 100) <= percent; }
  template <typename T>
  T Pick(std::initializer_list<std::pair<int, T>> weighted) {
    int total = 0;
    for (const auto& [weight, value] : weighted) total += weight;
    int n = Between(1, total);
    for (const auto& [weight, value] : weighted)
      if ((n -= weight) <= 0) return value;
    return weighted.begin()->second;
  }

  std::string Hex(int n, bool upper) {
    static const char* kDigits[] = {"0123456789abcdef", "0123456789ABCDEF"};
    std::string out;
    do out.insert(out.begin(), kDigits[upper][n % 16]);
    while ((n /= 16) > 0);
    return out;
  }

  std::string Number(int n, WrittenLine& w) {
    switch (Pick<int>({{80, 0}, {4, 1}, {3, 2}, {3, 3}, {4, 4}, {3, 5}, {3, 6}})) {
      case 1: return n >= 0 ? "0x" + Hex(n, false) : std::to_string(n);  // read as written
      case 2: return n >= 0 ? "+" + std::to_string(n) : std::to_string(n);
      case 3: w.sloppy = true; return n > 0 ? "0X" + Hex(n, true) : "0X1";
      case 4: w.sloppy = true; return Pick<std::string>({{1, "x"}, {1, "red"}, {1, ""}});
      case 5:
        w.sloppy = true;
        return std::to_string(n) + Pick<std::string>({{1, "x"}, {1, ".5"}, {1, ";"}});
      case 6: w.sloppy = true; return "99999999999";
      default: return std::to_string(n);
    }
  }

  std::string Separator(WrittenLine& w) {
    int kind = Pick<int>({{80, 0}, {5, 1}, {15, 2}});
    if (kind == 0) return ",";
    if (kind == 1) return " , ";
    w.sloppy = true;
    return Pick<std::string>({{1, " "}, {1, "."}, {1, ";"}, {1, ":"}, {1, ""}});
  }

  std::string Word(WrittenLine& w) {
    int kind = Pick<int>({{45, 0}, {35, 1}, {10, 2}, {10, 3}});
    w.prompt = kind == 1;
    if (kind == 3) w.sloppy = true;
    static const char* kWords[] = {"SAY", "PROMPT", "??"};
    return kind < 3 ? kWords[kind] : Pick<std::string>({{1, "say"}, {1, "PROMT"}, {1, "Say"}});
  }

  std::string Text() {
    static const std::string kAlphabet =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,!-:";
    int length = Pick<int>({{60, Between(0, 20)}, {30, Between(20, 80)}, {10, Between(80, 90)}});
    std::string text;
    while (static_cast<int>(text.size()) < length) {
      if (Chance(2)) {
        text +=
            Pick<std::string>({{1, "SAY "}, {1, "??"}, {1, "CLEAR TO"}, {1, "&&"}, {1, " TO "}});
      } else {
        text +=
            kAlphabet[static_cast<std::size_t>(Between(0, static_cast<int>(kAlphabet.size()) - 1))];
      }
    }
    return text.substr(0, static_cast<std::size_t>(length));
  }

  std::string Delimited(const std::string& text, WrittenLine& w) {
    char delimiter = Pick<char>({{40, '\''}, {30, '"'}, {20, '|'}, {10, ','}});
    std::string out = delimiter + text;
    switch (Pick<int>({{85, 0}, {5, 1}, {5, 2}, {5, 3}})) {
      case 1: w.sloppy = true; return out;  // no closing delimiter
      case 2: w.sloppy = true; return out + delimiter + "   # a comment";
      case 3: w.sloppy = true; return out + delimiter + "\t";
      default: return out + delimiter;
    }
  }

  std::mt19937 random_;
};

std::vector<Finding> Check(const std::string& script) {
  MemorySource source(script);
  std::vector<Finding> findings;
  CheckScript(source, "", [&](const Finding& f) { findings.push_back(f); });
  return findings;
}

// Whether the run's screen is the cleared screen with the author's text at
// the author's place, on one row, and the prompt made when one was meant.
bool ShowsWhatWasMeant(const testing::ScriptRun& run, const WrittenLine& w) {
  const Screen& screen = run.services.screen;
  int length = static_cast<int>(w.text.size());
  if (!Screen::OnScreen(w.row, w.column) || w.column + length > kScreenColumns) return false;
  if (screen.scrolls_since_clear != 0) return false;
  if (w.prompt && run.services.prompts.count != 1) return false;
  for (int r = 0; r < kScreenRows; ++r)
    for (int c = 0; c < kScreenColumns; ++c) {
      bool in_text = r == w.row && c >= w.column && c < w.column + length;
      uint8_t expected =
          in_text ? static_cast<uint8_t>(w.text[static_cast<std::size_t>(c - w.column)]) : ' ';
      if (screen.At(r, c).character != expected || screen.At(r, c).attribute != 0x07) return false;
    }
  return true;
}

// Findings about what a line reads as; the menu's own findings (no MENU
// follows, an invisible entry) and notes are about something else.
bool AboutTheReading(const Finding& f) {
  if (f.severity == Finding::Severity::kNote) return false;
  return f.text.find("no MENU follows") == std::string::npos &&
         f.text.find("empty or only blanks") == std::string::npos;
}

// What a finding says the run shows at a place, checked on the run's screen.
void ExpectShownAsSaid(const Finding& f, const testing::ScriptRun& run, const std::string& text,
                       const std::string& line) {
  static const std::regex kGoesOn("from '(.)' on it goes on at row (\\d+), column (\\d+)");
  static const std::regex kRest(
      "its first (character is|(\\d+) characters are) lost and the rest shows from row (\\d+), "
      "column (\\d+)");
  std::smatch m;
  if (std::regex_search(f.text, m, kGoesOn)) {
    EXPECT_EQ(run.Character(std::stoi(m[2]), std::stoi(m[3])), static_cast<uint8_t>(m[1].str()[0]))
        << line << ": " << f.text;
  } else if (std::regex_search(f.text, m, kRest)) {
    std::size_t lost = m[2].matched ? std::stoul(m[2]) : 1;
    ASSERT_LT(lost, text.size()) << line << ": " << f.text;
    EXPECT_EQ(run.Character(std::stoi(m[3]), std::stoi(m[4])), static_cast<uint8_t>(text[lost]))
        << line << ": " << f.text;
  }
}

std::string TextAsRead(const std::string& line) {
  NormalisedLine normalised;
  Normalise(line, normalised);
  LineDecision decision;
  DecideLine(normalised, decision);
  return std::string(decision.text.view());
}

TEST(OneReading, TheCheckerIsSilentExactlyWhenTheRunShowsWhatTheLineSays) {
  LineWriter writer(20261225);
  int silent = 0, warned = 0, failures = 0;
  for (int i = 0; i < 10000 && failures < 10; ++i) {
    WrittenLine w = writer.Next();
    auto run = RunStatementsText("CLEA\r\n" + w.line + "\r\n");
    std::vector<Finding> findings = Check("PROC\r\nCLEA\r\n" + w.line + "\r\n");
    bool said_something = false;
    for (const Finding& f : findings) {
      if (!AboutTheReading(f)) continue;
      said_something = true;
      ExpectShownAsSaid(f, *run, TextAsRead(w.line), w.line);
    }
    bool meant_shown = ShowsWhatWasMeant(*run, w);
    (said_something ? warned : silent) += 1;
    bool expected_finding = w.sloppy || !meant_shown;
    if (said_something != expected_finding) {
      ++failures;
      ADD_FAILURE() << "'" << w.line << "': the run " << (meant_shown ? "shows" : "does not show")
                    << " what it says, and the checker "
                    << (said_something ? "says: " + findings[0].text : std::string("is silent"));
    }
  }
  // Both sides are exercised, so that the test can fail either way.
  EXPECT_GT(silent, 1000);
  EXPECT_GT(warned, 3000);
}

}  // namespace
}  // namespace qlix
