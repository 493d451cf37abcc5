// The program's run: finds the script named by the argument, runs it and
// gives the exit status. Every way out comes back here.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "vocabulary/text.h"
#include "services/services.h"

namespace qlix {

// The argument and the script name hold any length that the system accepts
// for a path: a name the system refuses as too long simply names no file.
using Argument = std::string;
using ScriptName = std::string;

// The script name for the argument: ".BAT" appended when that file exists,
// else (where the system runs them) ".CMD", else the argument itself when it
// exists; else, for an argument that names no folder, the same candidates in
// each folder of the system's command search path; else the argument
// followed by "BAT". Only script files exist, and never a name holding "*"
// or "?".
void LookUpScript(std::string_view argument, FileSystem& files, ScriptName& out);
// Looks up the script named by the argument and opens it; null when no
// candidate can be opened. `name`, when given, gets the name looked up.
std::unique_ptr<ByteSource> OpenScript(std::string_view argument, FileSystem& files,
                                       ScriptName* name = nullptr);
// The message for a script that cannot be opened, through the screen; gives
// the exit status, 0.
int ReportScriptNotFound(std::string_view argument, Services& services);
// Runs a script that is already open on the services; gives the exit status.
int RunScript(ByteSource& script, Services& services);
// The whole run on `console`, as the program and the tests make it: the
// script when one was opened, else the not-found message for `argument`.
// Gives the exit status; `final_screen`, when given, gets the screen as the
// run left it. The console is not finished: its owner does that.
int Run(ByteSource* script, std::string_view argument, Console& console,
        Screen* final_screen = nullptr);

}  // namespace qlix
