#include "invocation/check_command.h"

#include "checker/checker.h"
#include "invocation/run.h"
#include "vocabulary/runtime_error.h"

namespace qlix {
namespace {

std::string Count(uint64_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// Checks one file; 0, 1 or 2 as the command's status.
int CheckFile(const std::string& argument, bool quiet, FileSystem& files, TextStreams& streams) {
  ScriptName name;
  std::unique_ptr<ByteSource> script = OpenScript(argument, files, &name);
  if (!script) {
    if (!quiet)
      streams.Err(argument + ": cannot be read (tried " + argument + ".BAT, " + argument + " and " +
                  argument + "BAT)\n");
    return 2;
  }
  uint64_t errors = 0, warnings = 0;
  std::string line;
  auto print = [&](const Finding& f) {
    bool is_error = f.severity == Finding::Severity::kError;
    ++(is_error ? errors : warnings);
    if (quiet) return;
    line.assign(name).append(":").append(std::to_string(f.line));
    line.append(is_error ? ": error: " : ": warning: ").append(f.text).append("\n");
    streams.Out(line);
  };
  try {
    CheckScript(*script, print);
  } catch (const RuntimeError& error) {
    if (!quiet)
      streams.Err(name + ": cannot be read (system error " + std::to_string(error.number) + ")\n");
    return 2;
  }
  if (errors + warnings == 0) return 0;
  if (!quiet) streams.Err(name + ": " + Count(errors, "error") + ", " + Count(warnings, "warning") + "\n");
  return 1;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& names, bool quiet, FileSystem& files,
                    TextStreams& streams) {
  int status = 0;
  for (const std::string& name : names) {
    int file_status = CheckFile(name, quiet, files, streams);
    if (file_status > status) status = file_status;
  }
  return status;
}

}  // namespace qlix
