#include "invocation/run.h"

#include <string>

#include "interpreter/interpreter.h"
#include "platform/system/process.h"
#include "services/screen_services.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/text_conversion.h"

namespace qlix {
namespace {

constexpr std::string_view kBanner = "Qlix error:\t\t\tQlix 1.10 (c) The Qlix developers";

void ReportNotFound(RunState& s, std::string_view argument) {
  NewLine(s);
  WriteText(s, kBanner);
  NewLine(s);
  WriteText(s, TextOfBytes(argument) + ".BAT not found...");
  NewLine(s);
}

void ReportRuntimeError(RunState& s, int number) {
  constexpr std::string_view kPrefix = "\r\nBRIXT Runtime: Error #";
  std::string message(kPrefix);
  AppendDecimal(static_cast<unsigned>(number) % 1000000, message, 6, '0');
  message.append("\r\n\r\n");
  ShowScreen(s);
  s.console.WriteStandardOutput(message);
}

// A name with "*" or "?" names no file, whatever the system would make of it.
bool HasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

bool Exists(FileSystem& files, std::string_view name) {
  return !HasWildcard(name) && files.IsScriptFile(name);
}

// Closes the script: every way out of a run passes here once. After a
// run-time error a failure to close is ignored; otherwise it is one. After
// the error's message nothing more is shown, so that the cursor stays below
// the message, where the caller's next output belongs.
int CloseScript(ScriptReader& reader, RunState& s, int exit_code, bool after_error,
                RunFailure* failure) {
  try {
    reader.Close();
  } catch (const RuntimeError& error) {
    if (!after_error) {
      ReportRuntimeError(s, error.number);
      if (failure) *failure = {error.number, reader.line_number()};
      return kRuntimeErrorExitCode;
    }
  }
  if (!after_error) ShowScreen(s);
  return exit_code;
}

bool NamesAFolder(std::string_view argument) {
  return argument.find_first_of("\\/:") != std::string_view::npos;
}

}  // namespace

std::vector<ScriptName> LookupCandidates(std::string_view argument, const BatchFileSearch& search) {
  std::vector<ScriptName> candidates;
  auto add = [&](std::string_view folder, std::string_view extension) {
    candidates.push_back(ScriptName(folder).append(argument).append(extension));
  };
  add("", ".BAT");
  if (search.cmd_extension) add("", ".CMD");
  // Where cmd.exe found the batch file on the PATH, %0 names no folder; it
  // never runs a file without an extension for a command name, so a bare
  // NAME is looked for in the current folder only.
  if (!argument.empty() && !NamesAFolder(argument)) {
    for (std::string folder : search.path_folders) {
      if (folder.empty()) continue;
      if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
      add(folder, ".BAT");
      if (search.cmd_extension) add(folder, ".CMD");
    }
  }
  add("", "");
  add("", "BAT");
  return candidates;
}

void LookUpScript(std::string_view argument, FileSystem& files, ScriptName& out) {
  std::vector<ScriptName> candidates = LookupCandidates(argument, files.CommandSearch());
  for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
    if (Exists(files, candidates[i])) {
      out = std::move(candidates[i]);
      return;
    }
  }
  out = std::move(candidates.back());  // taken without a test
}

std::string RunFailureLine(const RunFailure& failure) {
  std::string what;
  switch (failure.number) {
    case kErrorNoPrompt: what = "MENU without any PROMPT"; break;
    case kErrorPromptAreaFull: what = "the prompt area is full"; break;
    case kErrorNoPromptMemory: what = "no memory for the prompt area"; break;
    default:  // the rest are the system's, from reading the script
      return "qlix: run-time error " + std::to_string(failure.number) +
             ": cannot read the script: " + SystemErrorText(failure.number) + "\n";
  }
  return "qlix: run-time error " + std::to_string(failure.number) + ": " + what + " (line " +
         std::to_string(failure.line) + ")\n";
}

int RunScript(ByteSource& script, RunState& s, RunFailure* failure) {
  ScriptReader reader(script, *s.code_page);
  int code;
  try {
    Interpreter interpreter(s, reader);
    reader.FindStartLine();
    code = RunStatements(interpreter);
  } catch (const RuntimeError& error) {
    ReportRuntimeError(s, error.number);
    if (failure) *failure = {error.number, reader.line_number()};
    return CloseScript(reader, s, kRuntimeErrorExitCode, true, failure);
  }
  return CloseScript(reader, s, code, false, failure);
}

std::unique_ptr<ByteSource> OpenScript(std::string_view argument, FileSystem& files,
                                       ScriptName* name) {
  ScriptName looked_up;
  ScriptName& candidate = name ? *name : looked_up;
  LookUpScript(argument, files, candidate);
  return HasWildcard(candidate) ? nullptr : files.OpenForReading(candidate);
}

int ReportScriptNotFound(std::string_view argument, RunState& s) {
  ReportNotFound(s, argument);
  ShowScreen(s);
  return 0;
}

int Run(ByteSource* script, std::string_view argument, Console& console,
        const RunOptions& options) {
  // Off the stack: the screen alone is 16 KiB, and a run must work under a
  // small stack limit.
  auto services = std::make_unique<RunState>(console, options.lines);
  services->timeout_factor = options.timeout_factor;
  services->least_timeout_seconds = options.least_timeout_seconds;
  services->code_page = options.code_page;
  int status = script ? RunScript(*script, *services, options.failure)
                      : ReportScriptNotFound(argument, *services);
  if (options.final_screen) *options.final_screen = services->screen;
  return status;
}

}  // namespace qlix
