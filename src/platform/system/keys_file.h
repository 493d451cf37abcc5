// The file of a test run's keys (QLIX_KEYS_FILE): a regular file whose first
// line holds one run's keys, taken out of it as the run takes them. Read
// with bounds, since the name comes from the environment: never past the
// first line, never a device, FIFO or socket, which could block or have no end.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "vocabulary/byte_source.h"

namespace qlix {

// Opens the regular file `path` (UTF-8) to be read from byte `skip` on,
// without blocking; null, with the reason in `error`, for anything else (a
// folder, a device, a FIFO or a socket) or when it cannot be opened.
std::unique_ptr<ByteSource> OpenKeysFile(const std::string& path, uint64_t skip,
                                         std::string& error);

}  // namespace qlix
