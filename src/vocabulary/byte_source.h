// Where the script's bytes come from. Abstract so that tests can feed a
// script from memory and provoke read errors; the real one reads a file.
#pragma once

#include <cstddef>

namespace qlix {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`: the count read, 0 at the end of
  // the data, or minus the system's error code.
  virtual long Read(char* buffer, std::size_t size) = 0;
  // Closes the source: 0, or the system's error code.
  virtual int Close() = 0;
};

}  // namespace qlix
