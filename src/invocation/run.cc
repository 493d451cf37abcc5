#include "invocation/run.h"

#include <string>

#include "interpreter/interpreter.h"
#include "services/runtime_error.h"
#include "services/screen_services.h"

namespace qlix {
namespace {

constexpr std::string_view kBanner = "Qlix error:\t\t\tQlix 1.10 (c) The Qlix developers";

void ReportNotFound(Services& s, std::string_view argument) {
  NewLine(s);
  WriteText(s, kBanner);
  NewLine(s);
  WriteText(s, std::string(argument) + ".BAT not found...");
  NewLine(s);
}

void ReportRuntimeError(Services& s, int number) {
  char message[] = "\r\nBRIXT Runtime: Error #000000\r\n\r\n";
  char* digits = message + sizeof("\r\nBRIXT Runtime: Error #") - 1;
  unsigned value = static_cast<unsigned>(number) % 1000000;
  for (int i = 5; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  Flush(s);
  s.console.WriteStandardOutput(std::string_view(message, sizeof(message) - 1));
}

}  // namespace

void BuildArgument(int argc, const char* const* argv, Argument& out) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  out.assign(TrimLeft(tail));
}

void LookUpScript(std::string_view argument, FileSystem& files, ScriptName& out) {
  out.assign(argument).append(".BAT");
  if (files.IsPlainFile(out)) return;
  out.assign(argument);
  if (files.IsPlainFile(out)) return;
  out.assign(argument).append("BAT");
}

int RunScript(ByteSource& script, Services& s) {
  ScriptReader reader(script);
  try {
    Interpreter interpreter(s, reader);
    reader.FindStartLine();
    int code = RunStatements(interpreter);
    Flush(s);
    return code;
  } catch (const RuntimeError& error) {
    ReportRuntimeError(s, error.number);
    script.Close();  // a second failure while ending is ignored
    return kRuntimeErrorExitCode;
  }
}

int Run(std::string_view argument, Services& s, FileSystem& files) {
  ScriptName name;
  LookUpScript(argument, files, name);
  std::unique_ptr<ByteSource> script = files.OpenForReading(name);
  if (!script) {
    ReportNotFound(s, argument);
    Flush(s);
    return 0;
  }
  return RunScript(*script, s);
}

}  // namespace qlix
