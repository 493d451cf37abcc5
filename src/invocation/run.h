// The program's run: finds the script named by the argument, runs it and
// gives the exit status. Every way out comes back here.
#pragma once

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

// The command tail: the words joined by single blanks, leading blanks and
// tabs removed.
void BuildArgument(int argc, const char* const* argv, Argument& out);
// The script name for the argument: ".BAT" appended when that file exists,
// else the argument itself when it exists, else the argument followed by
// "BAT". Only plain files exist, and never a name holding "*" or "?".
void LookUpScript(std::string_view argument, FileSystem& files, ScriptName& out);
// Runs the script named by the argument on the services and gives the exit status.
int Run(std::string_view argument, Services& services, FileSystem& files);
// Runs a script that is already open; for tests that hold scripts in memory.
int RunScript(ByteSource& script, Services& services);

}  // namespace qlix
