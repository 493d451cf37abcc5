// Runs the whole interpreter on the in-memory console, and checks the same
// script with qlix --check's reader. The first two bytes give the script's
// length; the script follows, then the bytes of the key stream, decoded as
// a terminal's would be. The keys running out read as Esc, so every run ends.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

  qlix::MemoryConsole console;
  while (!keys.empty()) {
    qlix::DecodedKey d = qlix::DecodeKey(keys, {true, true});
    if (d.status == qlix::DecodeStatus::kKey) console.keys.push_back(d.key);
    keys.remove_prefix(d.consumed);
  }
  qlix::Services services(console);
  qlix::testing::MemorySource source(std::string(script), std::max<std::size_t>(script.size(), 1));
  int code = qlix::RunScript(source, services);
  if (code < 0 || code > 255) __builtin_trap();

  // Every finding has a line, and a column only within that line's bytes.
  qlix::testing::MemorySource checked(std::string(script), 5);
  qlix::CheckScript(checked, "", [&](const qlix::Finding& f) {
    if (f.line == 0 || f.column > script.size() + 1 || f.text.empty()) __builtin_trap();
  });
  return 0;
}
