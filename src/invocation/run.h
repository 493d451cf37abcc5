// The program's run: finds the script named by the argument, runs it and
// gives the exit status. Every way out comes back here.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/file_system.h"
#include "services/run_state.h"
#include "vocabulary/text.h"

namespace qlix {

// The argument and the script name hold any length that the system accepts
// for a path: a name the system refuses as too long simply names no file.
using Argument = std::string;
using ScriptName = std::string;

// The names the lookup tries for the argument, in order: NAME.BAT, then
// where the system runs them NAME.CMD; then, for an argument that names no
// folder, NAME.BAT (and NAME.CMD) in each folder of the system's command
// search path; then NAME; last NAME followed by "BAT", which is taken
// without a test.
std::vector<ScriptName> LookupCandidates(std::string_view argument, const BatchFileSearch& search);
// The script name for the argument: the first candidate that exists, else
// the last. Only script files exist, and never a name holding "*" or "?".
void LookUpScript(std::string_view argument, FileSystem& files, ScriptName& out);
// Looks up the script named by the argument and opens it; null when no
// candidate can be opened. `name`, when given, gets the name looked up.
std::unique_ptr<ByteSource> OpenScript(std::string_view argument, FileSystem& files,
                                       ScriptName* name = nullptr);
// The message for a script that cannot be opened, through the screen; gives
// the exit status, 0.
int ReportScriptNotFound(std::string_view argument, RunState& services);
// What ended a run with a run-time error: its number (0 for none) and the
// script's line that was running.
struct RunFailure {
  int number = 0;
  uint64_t line = 0;
};
// The run-time error's line for standard error, so that a caller can tell it
// from a cancelled menu: "qlix: run-time error 310: MENU without any PROMPT
// (line 7)"; an error of the system's names no line.
std::string RunFailureLine(const RunFailure& failure);

// Runs a script that is already open on the services; gives the exit status.
int RunScript(ByteSource& script, RunState& services, RunFailure* failure = nullptr);
// What the program gives a run besides its script and console.
struct RunOptions {
  LineDevice* lines = nullptr;     // the line mode's device, in the line mode
  Screen* final_screen = nullptr;  // gets the screen as the run left it
  int timeout_factor = 1;          // the person's measure for every timeout
  int least_timeout_seconds = 0;   // the least time a timeout gives a person (0: no floor)
  const CodePageTable* code_page = &Cp437Page();
  RunFailure* failure = nullptr;  // gets what a run-time error ended it with
};

// The whole run on `console`, as the program and the tests make it: the
// script when one was opened, else the not-found message for `argument`.
// Gives the exit status. The console is not finished: its owner does that.
int Run(ByteSource* script, std::string_view argument, Console& console,
        const RunOptions& options = {});

}  // namespace qlix
