// Runs scripts held in memory on the in-memory console.
#pragma once

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "invocation/run.h"
#include "services/services.h"
#include "support/memory_console.h"
#include "support/memory_source.h"
#include "vocabulary/byte_source.h"

namespace qlix::testing {

struct ScriptRun {
  MemoryConsole console;
  Services services{console};
  int exit_code = -1;

  // The characters of one row of the model, as bytes.
  std::string Row(int row) const {
    std::string text;
    for (int c = 0; c < kScreenColumns; ++c)
      text += static_cast<char>(services.screen.At(row, c).character);
    return text;
  }
  uint8_t Attribute(int row, int column) const { return services.screen.At(row, column).attribute; }
  uint8_t Character(int row, int column) const { return services.screen.At(row, column).character; }
};

// Runs the statements of `body`, which follow a PROC line.
inline std::unique_ptr<ScriptRun> RunStatementsText(const std::string& body,
                                                    std::vector<uint16_t> keys = {}) {
  auto run = std::make_unique<ScriptRun>();
  run->console.keys.assign(keys.begin(), keys.end());
  MemorySource source("PROC\r\n" + body);
  run->exit_code = RunScript(source, run->services);
  return run;
}

// A key and how long no key comes before it, on the memory console's clock.
struct Timed {
  uint16_t key;
  int idle_ms;
};

// Runs the statements of `body` with keys that come after idle times.
inline std::unique_ptr<ScriptRun> RunTimedStatements(const std::string& body,
                                                     std::vector<Timed> keys) {
  auto run = std::make_unique<ScriptRun>();
  for (const Timed& k : keys) {
    run->console.keys.push_back(k.key);
    run->console.idle_ms.push_back(k.idle_ms);
  }
  MemorySource source("PROC\r\n" + body);
  run->exit_code = RunScript(source, run->services);
  return run;
}

// Runs a whole script in the line mode, the memory console its line device,
// with `answers` as the lines typed.
inline std::unique_ptr<ScriptRun> RunInLineMode(const std::string& script,
                                                std::vector<LineAnswer> answers,
                                                std::vector<uint16_t> keys = {}) {
  auto run = std::make_unique<ScriptRun>();
  run->services.lines = &run->console;
  for (LineAnswer& a : answers) run->console.answers.push_back(a);
  run->console.keys.assign(keys.begin(), keys.end());
  MemorySource source(script);
  run->exit_code = RunScript(source, run->services);
  return run;
}

}  // namespace qlix::testing
