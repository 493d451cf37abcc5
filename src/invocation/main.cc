// The entry: builds the argument, opens the console, runs, and ends the
// process with the run's exit status.
#include "invocation/command_tail.h"
#include "invocation/run.h"
#include "platform/open_console.h"
#include "platform/process.h"

int main(int argc, char** argv) {
  qlix::PrepareProcess();
  qlix::Argument argument;
  qlix::GetCommandTail(argc, argv, argument);
  std::unique_ptr<qlix::Console> console = qlix::OpenConsole();
  std::unique_ptr<qlix::FileSystem> files = qlix::MakeSystemFileSystem();
  int status;
  {
    qlix::Services services(*console);
    status = qlix::Run(argument, services, *files);
  }
  console->Finish();
  return status & 0xFF;
}
