#include "services/scripted_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/memory_console.h"
#include "support/memory_source.h"
#include "support/script_run.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

std::vector<ScriptedItem> Items(const std::string& text) {
  std::vector<ScriptedItem> items;
  std::string unknown;
  EXPECT_TRUE(ParseKeyScript(text, items, unknown)) << unknown;
  return items;
}

// A run whose keys come from the items; the memory console underneath draws,
// and its own keys stand for what is typed on the terminal meanwhile.
int RunScripted(const std::string& body, const std::string& keys, MemoryConsole& device,
                bool lines = false) {
  ScriptedConsole scripted(device, lines ? &device : nullptr, Items(keys));
  RunState services(scripted, lines ? &scripted : nullptr);
  testing::MemorySource source("PROC\r\n" + body);
  return RunScript(source, services);
}

const std::string kMenu =
    "SET TIMEOUT TO 10\r\nSET DEFAULT TO 2\r\n@ 1,1 PROMPT 'Edit'\r\n@ 2,1 PROMPT 'Print'\r\n"
    "@ 3,1 PROMPT 'Exit'\r\nMENU\r\n";

TEST(ScriptedConsole, KeysAndTheClockComeFromTheItems) {
  struct Case {
    const char* keys;
    int exit_code;
  } cases[] = {
      {"Down Enter", 3},
      {"Wait 10", 2},            // the timeout fires when the clock reaches it
      {"Wait 4 Wait 6 Up", 2},   // waits add up
      {"Wait 9.9 Up Enter", 1},  // a key before the time is up stops it
      {"", 255},                 // no keys: the keyboard has ended
      {"Up", 255},               // after the last key too
      {"e", 1},
  };
  for (const Case& c : cases) {
    MemoryConsole device;
    device.keys = {key::kEnd, key::kEnter};  // typed on the terminal: dropped
    device.idle_ms = {0, 0};
    EXPECT_EQ(RunScripted(kMenu, c.keys, device), c.exit_code) << c.keys;
    EXPECT_TRUE(device.keys.empty()) << c.keys << ": what was typed is read and dropped";
  }
}

TEST(ScriptedConsole, TheLineModeTakesTheItemsUpToEachEnterAsALine) {
  MemoryConsole device;
  EXPECT_EQ(RunScripted(kMenu, "\"x\" Enter \"3\" Enter", device, true), 3);
  EXPECT_EQ(device.lines_read, 0);  // never the device's own input
  // The answers are echoed after each question.
  ASSERT_GE(device.written_lines.size(), 2u);
  EXPECT_NE(std::find(device.written_lines.begin(), device.written_lines.end(), "3"),
            device.written_lines.end());
  MemoryConsole timed;
  EXPECT_EQ(RunScripted(kMenu, "Wait 10", timed, true), 2);
}

}  // namespace
}  // namespace qlix
