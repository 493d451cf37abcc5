// Runs the whole interpreter on the in-memory console, and checks the same
// script with qlix --check's reader. The first two bytes give the script's
// length; the script follows, then the bytes of the key stream, decoded as
// a terminal's would be. The keys running out read as Esc, so every run ends.
// The script is read whole and again in pieces of a size the input picks:
// both runs must end the same, with the same screen, and both checks must
// find the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "checker/checker.h"
#include "invocation/run.h"
#include "support/memory_console.h"
#include "support/memory_source.h"
#include "terminal/key_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  std::size_t script_length = (data[0] | data[1] << 8) % (size - 1);
  std::string_view rest(reinterpret_cast<const char*>(data) + 2, size - 2);
  std::string_view script = rest.substr(0, script_length);
  std::string_view keys = rest.substr(script_length);

  std::vector<qlix::KeyCode> key_codes;
  while (!keys.empty()) {
    qlix::DecodedKey d = qlix::DecodeKey(keys, {true, true});
    if (d.status == qlix::DecodeStatus::kKey) key_codes.push_back(d.key);
    keys.remove_prefix(d.consumed);
  }
  const std::size_t piece = 1 + (size > 2 ? data[2] % 97 : 0);

  struct Ending {
    int code;
    std::string output;
    std::vector<qlix::Cell> cells;
    bool operator==(const Ending&) const = default;
  };
  auto run = [&](std::size_t chunk) {
    qlix::MemoryConsole console;
    console.keys.assign(key_codes.begin(), key_codes.end());
    qlix::RunState services(console);
    qlix::testing::MemorySource source(std::string(script), chunk);
    Ending ending{qlix::RunScript(source, services), console.standard_output, {}};
    for (int row = 0; row < qlix::kScreenRows; ++row)
      for (int column = 0; column < qlix::kScreenColumns; ++column)
        ending.cells.push_back(services.screen.At(row, column));
    return ending;
  };
  Ending whole = run(std::max<std::size_t>(script.size(), 1));
  if (whole.code < 0 || whole.code > 255) __builtin_trap();
  if (!(run(piece) == whole)) __builtin_trap();

  // Every finding has a line, and a column only within that line's bytes.
  auto check = [&](std::size_t chunk) {
    std::vector<std::string> findings;
    qlix::testing::MemorySource checked(std::string(script), chunk);
    qlix::CheckScript(checked, "", [&](const qlix::Finding& f) {
      if (f.line == 0 || f.column > script.size() + 1 || f.text.empty()) __builtin_trap();
      findings.push_back(std::to_string(f.line) + ":" + std::to_string(f.column) + ":" + f.text);
    });
    return findings;
  };
  if (check(std::max<std::size_t>(script.size(), 1)) != check(piece)) __builtin_trap();
  return 0;
}
