// The files the program looks up and reads. Abstract so that the lookup's
// rules (the candidates, wildcards) can be tested apart from any one
// system's idea of a plain file; a file system only answers and opens.
#pragma once

#include <memory>
#include <string_view>

#include "vocabulary/byte_source.h"

namespace qlix {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // True only for a plain file of exactly that name: not a directory, not a
  // hidden or system file.
  virtual bool IsPlainFile(std::string_view name) = 0;
  // Opens a file for reading; null when it cannot be opened or is no
  // regular file (a directory is never read as a script).
  virtual std::unique_ptr<ByteSource> OpenForReading(std::string_view name) = 0;
};

// The file system of the system the program runs on.
std::unique_ptr<FileSystem> MakeSystemFileSystem();

}  // namespace qlix
