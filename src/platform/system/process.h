// Process-wide set-up that the platform needs before the run starts, and the
// environment as the run reads it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "vocabulary/code_page.h"

namespace qlix {

void PrepareProcess();
// The last line of --help: where everything else is written down.
extern const std::string_view kFullDocumentation;
// The variable's value in UTF-8; empty when it is unset or empty.
std::string EnvironmentText(const char* name);
// Writes all of `text` (UTF-8) to standard output (1) or error (2) with a
// plain write loop: it also reports that memory ran out. On the Windows
// console it goes as Unicode, so that any name shows as it is. A failed
// write loses only that text.
void WriteToStandardStream(int fd, std::string_view text);
// Whether standard output (1) or error (2) is a terminal or console.
bool StandardStreamIsTerminal(int fd);
// Text for standard output as the console's own tools read a file: on
// Windows, where it is no console, in `page` with CR LF line ends (`type`
// shows it); elsewhere, and on the console itself, as it is.
std::string TextForStandardOutput(std::string_view text, const CodePageTable& page);
// Reads standard input's bytes as they are: the count, 0 at its end, or a
// negative number on an error.
long ReadStandardInput(char* buffer, std::size_t size);
// The script that runs this process, where the system can tell it: on Linux
// the first word of the parent's command line after its program that is no
// option (./pick.sh of "sh ./pick.sh"); empty when there is none (an
// interactive shell, sh -c) or the system cannot tell.
std::string CallingScript();
// The system's sentence for an error code (errno, or a Windows error code),
// without a full stop.
std::string SystemErrorText(int code);

}  // namespace qlix
