// The entry: builds the argument, finds the script (or, where the command
// tail names none, an option), opens the console, runs, and ends the process
// with the run's exit status.
#include <cstdlib>
#include <memory>
#include <string>

#include "invocation/command_tail.h"
#include "invocation/options.h"
#include "invocation/run.h"
#include "platform/open_console.h"
#include "platform/output_buffer.h"
#include "platform/atomic_file.h"
#include "platform/process.h"
#include "services/screenshot.h"

namespace {

// Writes text to a standard stream; a failed write loses only that text.
void WriteTo(int fd, std::string_view text) {
  if (text.empty()) return;
  auto out = std::make_unique<qlix::OutputBuffer>(fd);  // large: kept off the stack
  out->Append(text);
  out->Flush();
}


// QLIX_SCREENSHOT names a file for the final screen, written at every
// orderly way out; a failure says so and changes no exit code.
void SaveScreenshotIfAsked(const qlix::Screen& screen) {
  const char* path = std::getenv("QLIX_SCREENSHOT");
  if (!path || !*path) return;
  std::string error;
  std::string picture = qlix::RenderScreenshot(screen, qlix::ScreenshotFormatFor(path));
  if (!qlix::WriteFileAtomically(path, picture, error))
    WriteTo(2, "qlix: cannot write the screenshot " + std::string(path) + ": " + error + "\n");
}

}  // namespace

int main(int argc, char** argv) {
  qlix::PrepareProcess();
  qlix::Argument argument;
  qlix::GetCommandTail(argc, argv, argument);
  std::unique_ptr<qlix::FileSystem> files = qlix::MakeSystemFileSystem();
  std::unique_ptr<qlix::ByteSource> script = qlix::OpenScript(argument, *files);
  if (!script) {
    // Options never touch the terminal: they only write to the standard streams.
    if (auto option = qlix::RunOption(qlix::GetCommandWords(argc, argv), *files)) {
      WriteTo(1, option->out);
      WriteTo(2, option->err);
      return option->status;
    }
  }
  std::unique_ptr<qlix::Console> console = qlix::OpenConsole();
  int status;
  {
    qlix::Services services(*console);
    status = script ? qlix::RunScript(*script, services)
                    : qlix::ReportScriptNotFound(argument, services);
    SaveScreenshotIfAsked(services.screen);
  }
  console->Finish();
  if (!script && argument.empty()) WriteTo(2, qlix::kUsageLine);
  return status & 0xFF;
}
