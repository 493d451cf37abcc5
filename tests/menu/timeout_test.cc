// SET TIMEOUT TO and SET DEFAULT TO on the in-memory console, whose clock
// moves only by the idle time given before each key: nothing sleeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "menu/menu_settings.h"
#include "support/script_run.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

using namespace key;
using testing::Timed;

const std::string kThreePrompts =
    "@ 1,1 PROMPT 'One'\r\n@ 2,1 PROMPT 'Two'\r\n@ 3,1 PROMPT 'Three'\r\nMENU\r\n";

TEST(MenuTimeout, PicksTheHighlightedPromptOrStopsAtTheFirstKey) {
  struct Case {
    const char* name;
    std::string settings;
    std::vector<Timed> keys;
    int exit_code;
    int64_t clock_ms;  // when the menu ended
  } cases[] = {
      {"expires on the first prompt", "SET TIMEOUT TO 2\r\n", {{'x', 5000}}, 1, 2000},
      {"expires on the default",
       "SET DEFAULT TO 3\r\nset timeout to 2\r\n",
       {{'x', 5000}},
       3,
       2000},
      {"a key first stops it", "SET TIMEOUT TO 2\r\n", {{kDown, 500}, {kEnter, 10000}}, 2, 10500},
      {"a key that does nothing stops it too",
       "SET TIMEOUT TO 2\r\n",
       {{kPgDn, 1999}, {kEnter, 60000}},
       1,
       61999},
      {"zero is off", "SET TIMEOUT TO 0\r\n", {{kDown, 100000}, {kEnter, 0}}, 2, 100000},
      {"negative is off", "SET TIMEOUT TO -5\r\n", {{kEnter, 100000}}, 1, 100000},
      {"the last setting holds",
       "SET TIMEOUT TO 9\r\nSET TIMEOUT TO 0\r\n",
       {{kEnter, 50000}},
       1,
       50000},
      {"more than a day is a day", "SET TIMEOUT TO 100000\r\n", {{'x', 90000000}}, 1, 86400000},
      {"esc before it", "SET TIMEOUT TO 2\r\n", {{kEsc, 100}}, 255, 100},
      // A continue after a stop starts the countdown again from its full length.
      {"a continue restarts it",
       "SET TIMEOUT TO 3\r\n",
       {{kContinued, 1500}, {'x', 5000}},
       1,
       4500},
      {"after a continue a key stops it",
       "SET TIMEOUT TO 3\r\n",
       {{kContinued, 2900}, {kDown, 2900}, {kEnter, 9000}},
       2,
       14800},
      {"a continue is no key",
       "SET TIMEOUT TO 0\r\n",
       {{kContinued, 100}, {kDown, 100}, {kEnter, 0}},
       2,
       200},
      {"a continue after the first key starts nothing",
       "SET TIMEOUT TO 2\r\n",
       {{kPgDn, 100}, {kContinued, 100}, {kEnter, 9000}},
       1,
       9200},
  };
  for (const Case& c : cases) {
    auto run = testing::RunTimedStatements(c.settings + kThreePrompts, c.keys);
    EXPECT_EQ(run->exit_code, c.exit_code) << c.name;
    EXPECT_EQ(run->console.now_ms, c.clock_ms) << c.name;
  }
}

TEST(MenuTimeout, ASyntaxErrorsKeyWaitHasNoTimeout) {
  // The key wait takes 5 s (a continue is no key for it); the menu's
  // countdown starts only after it.
  auto run =
      testing::RunTimedStatements("SET TIMEOUT TO 1\r\nECHO\r\n" + kThreePrompts,
                                  {{kContinued, 1000}, {'k', 4000}, {kDown, 500}, {kEnter, 0}});
  EXPECT_EQ(run->exit_code, 2);
  EXPECT_EQ(run->console.now_ms, 5500);
}

// The person's factor multiplies every timeout, a day at the most; 0 turns
// them off.
TEST(MenuTimeout, ThePersonsFactor) {
  struct Case {
    int factor;
    std::vector<Timed> keys;
    int exit_code;
    int64_t clock_ms;
  } cases[] = {
      {10, {{kDown, 15000}, {kEnter, 0}}, 2, 15000},  // 2 s become 20: the key comes first
      {10, {{'x', 30000}}, 1, 20000},
      {0, {{kDown, 100000}, {kEnter, 0}}, 2, 100000},
  };
  for (const Case& c : cases) {
    auto run = std::make_unique<testing::ScriptRun>();
    run->services.timeout_factor = c.factor;
    for (const Timed& k : c.keys) {
      run->console.keys.push_back(k.key);
      run->console.idle_ms.push_back(k.idle_ms);
    }
    testing::MemorySource source("PROC\r\nSET TIMEOUT TO 2\r\n" + kThreePrompts);
    run->exit_code = RunScript(source, run->services);
    EXPECT_EQ(run->exit_code, c.exit_code) << c.factor;
    EXPECT_EQ(run->console.now_ms, c.clock_ms) << c.factor;
  }
  MenuSettings day;
  day.timeout_seconds = 50000;
  EXPECT_EQ(day.Scaled(100).timeout_seconds, kLongestTimeoutSeconds);
}

// The least time a person gets (the line mode's 20 seconds): a shorter
// timeout is raised to it, a longer one and none stay as they are.
TEST(MenuTimeout, TheLeastTimeAPersonGets) {
  struct Case {
    int timeout_seconds, least_seconds, expected;
  } cases[] = {{5, 20, 20}, {1, 20, 20}, {20, 20, 20}, {30, 20, 30}, {0, 20, 0}, {5, 0, 5}};
  for (const Case& c : cases) {
    MenuSettings settings;
    settings.timeout_seconds = c.timeout_seconds;
    EXPECT_EQ(settings.AtLeast(c.least_seconds).timeout_seconds, c.expected) << c.timeout_seconds;
  }
  auto run = std::make_unique<testing::ScriptRun>();
  run->services.least_timeout_seconds = 20;
  run->console.keys.push_back('x');
  run->console.idle_ms.push_back(60000);
  testing::MemorySource source("PROC\r\nSET TIMEOUT TO 2\r\n" + kThreePrompts);
  run->exit_code = RunScript(source, run->services);
  EXPECT_EQ(run->console.now_ms, 20000);  // the menu's timeout ran its 20 seconds
}

TEST(DefaultPrompt, StartsTheMenuOnThatPrompt) {
  struct Case {
    const char* settings;
    std::vector<KeyCode> keys;
    int exit_code;
  } cases[] = {
      {"SET DEFAULT TO 3\r\n", {kEnter}, 3},     {"SET DEFAULT TO 2\r\n", {kDown, kEnter}, 3},
      {"SET DEFAULT TO 9\r\n", {kEnter}, 1},  // names no prompt: the first
      {"SET DEFAULT TO 0\r\n", {kEnter}, 1},     {"SET DEFAULT TO -1\r\n", {kEnter}, 1},
      {"SET DEFAULT TO 65538\r\n", {kEnter}, 1},  // not cut to 16 bits, where it would read 2
      {"SET DEFAULT TO 3\r\n", {kEsc}, 255},
  };
  for (const Case& c : cases) {
    auto run = testing::RunStatementsText(c.settings + kThreePrompts, c.keys);
    EXPECT_EQ(run->exit_code, c.exit_code) << c.settings;
  }
  auto run = testing::RunStatementsText("SET DEFAULT TO 3\r\n" + kThreePrompts, {kEnter});
  EXPECT_EQ(run->Attribute(3, 1), 0x70);  // the third prompt was highlighted
  EXPECT_EQ(run->Attribute(1, 1), 0x07);
}

}  // namespace
}  // namespace qlix
