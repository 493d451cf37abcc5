// Writing a file that the user named (the screenshot) as careful editors
// save one: a regular file is replaced whole, through a temporary file of
// its own directory that takes the name in one step, and keeps its mode;
// a device, FIFO or socket is written into as it is; a link is followed to
// the file it names. The script being run is never the target.
#pragma once

#include <string>
#include <string_view>

#include "vocabulary/byte_source.h"

namespace qlix {

// False, with what went wrong in `error` (the system's text, or a sentence
// of its own), when the file could not be written. `path` is UTF-8.
bool WriteOutputFile(const std::string& path, std::string_view bytes, const FileIdentity& script,
                     std::string& error);
// The same with the bytes read from `bytes` in bounded pieces, so that a
// large file is copied in constant memory.
bool WriteOutputFile(const std::string& path, ByteSource& bytes, const FileIdentity& script,
                     std::string& error);
// Adds `bytes` at the end of the file `path` (the findings of QLIX_CHECK),
// made when missing with mode 0666 less the umask; by the same rules a link
// is followed, a device or FIFO is written into, and the script being run is
// never the target. Nothing is written for empty `bytes`.
bool AppendToOutputFile(const std::string& path, std::string_view bytes, const FileIdentity& script,
                        std::string& error);
// The name the system gives a file created as `path`: on Windows without the
// dots and blanks that end it (trail.txt. is trail.txt), elsewhere as it is.
std::string CreatedName(std::string_view path);

}  // namespace qlix
