#include "invocation/check_command.h"

#include "checker/checker.h"
#include "invocation/run.h"
#include "vocabulary/runtime_error.h"

namespace qlix {
namespace {

std::string Count(std::size_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// Checks one file; 0, 1 or 2 as the command's status.
int CheckFile(const std::string& argument, bool quiet, FileSystem& files, std::string& out,
              std::string& err) {
  ScriptName name;
  std::unique_ptr<ByteSource> script = OpenScript(argument, files, &name);
  if (!script) {
    if (!quiet) err += argument + ": cannot be read (tried " + argument + ".BAT, " + argument +
                       " and " + argument + "BAT)\n";
    return 2;
  }
  std::vector<Finding> findings;
  try {
    findings = CheckScript(*script);
  } catch (const RuntimeError& error) {
    if (!quiet) err += name + ": cannot be read (system error " + std::to_string(error.number) + ")\n";
    return 2;
  }
  if (findings.empty()) return 0;
  std::size_t errors = 0;
  for (const Finding& f : findings) {
    bool is_error = f.severity == Finding::Severity::kError;
    errors += is_error;
    if (!quiet)
      out += name + ":" + std::to_string(f.line) + (is_error ? ": error: " : ": warning: ") + f.text +
             "\n";
  }
  if (!quiet)
    err += name + ": " + Count(errors, "error") + ", " + Count(findings.size() - errors, "warning") +
           "\n";
  return 1;
}

}  // namespace

int RunCheckCommand(const std::vector<std::string>& names, bool quiet, FileSystem& files,
                    std::string& out, std::string& err) {
  int status = 0;
  for (const std::string& name : names) {
    int file_status = CheckFile(name, quiet, files, out, err);
    if (file_status > status) status = file_status;
  }
  return status;
}

}  // namespace qlix
