// The file of a test run's keys (QLIX_KEYS_FILE): a regular file whose first
// line holds one run's keys, taken out of it as the run takes them. Read
// with bounds, since the name comes from the environment: never past the
// first line, never a device, FIFO or socket, which could block or have no end.
#pragma once

#include <cstdint>
#include <string>

#include "vocabulary/byte_source.h"

namespace qlix {

enum class KeysLineRead {
  kRead,     // `line` holds the first line's bytes, without its line end
  kTooLong,  // the first line holds more than `most` bytes
  kFailed,   // `error` says why (the system's text, or a sentence of its own)
};

// Reads the first line of the regular file `path` (UTF-8): at most `most`
// bytes before its LF or CR LF. `taken` is how many bytes of the file the
// line takes with its line end (the whole file when it has none).
KeysLineRead ReadKeysLine(const std::string& path, std::size_t most, std::string& line,
                          uint64_t& taken, std::string& error);

// Takes the first `taken` bytes out of the file, the rest copied byte for
// byte in bounded pieces, by the rules of the files Qlix writes (through a
// temporary file of its folder, never the script).
bool DropKeysLine(const std::string& path, uint64_t taken, const FileIdentity& script,
                  std::string& error);

}  // namespace qlix
