// Runs scripts held in memory on the in-memory console.
#pragma once

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <vector>

#include "invocation/run.h"
#include "services/run_state.h"
#include "support/cp437_cells.h"
#include "support/memory_console.h"
#include "support/memory_source.h"
#include "vocabulary/byte_source.h"
#include "vocabulary/code_page.h"

namespace qlix::testing {

struct ScriptRun {
  MemoryConsole console;
  RunState services{console};
  int exit_code = -1;

  // The characters of one row of the model as code page 437 bytes, as a
  // byte script shows them ('?' for a character the code page lacks).
  std::string Row(int row) const {
    std::string text;
    for (int c = 0; c < kScreenColumns; ++c) text += static_cast<char>(Character(row, c));
    return text;
  }
  // The characters of one row in UTF-8, a wide character once.
  std::string Utf8Row(int row) const {
    std::string text;
    for (int c = 0; c < kScreenColumns; ++c) {
      const Cell& cell = services.screen.At(row, c);
      if (cell.half == CellHalf::kRight) continue;
      char encoded[4];
      text.append(encoded, EncodeUtf8(cell.character, encoded));
    }
    return text;
  }
  uint8_t Attribute(int row, int column) const { return services.screen.At(row, column).attribute; }
  // A cell's character as its code page 437 byte ('?' when it has none).
  uint8_t Character(int row, int column) const {
    return Cp437Byte(services.screen.At(row, column));
  }
};

// Runs the statements of `body`, which follow a PROC line.
inline std::unique_ptr<ScriptRun> RunStatementsText(const std::string& body,
                                                    std::vector<KeyCode> keys = {}) {
  auto run = std::make_unique<ScriptRun>();
  run->console.keys.assign(keys.begin(), keys.end());
  MemorySource source("PROC\r\n" + body);
  run->exit_code = RunScript(source, run->services);
  return run;
}

// A key and how long no key comes before it, on the memory console's clock.
struct Timed {
  KeyCode key;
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
                                                std::vector<KeyCode> keys = {},
                                                std::vector<int> idle_ms = {}) {
  auto run = std::make_unique<ScriptRun>();
  run->services.lines = &run->console;
  for (LineAnswer& a : answers) run->console.answers.push_back(a);
  run->console.keys.assign(keys.begin(), keys.end());
  run->console.idle_ms.assign(idle_ms.begin(), idle_ms.end());
  MemorySource source(script);
  run->exit_code = RunScript(source, run->services);
  return run;
}

}  // namespace qlix::testing
