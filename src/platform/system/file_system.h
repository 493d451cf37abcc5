// The files the program looks up and reads. Abstract so that the lookup's
// rules (the candidates, wildcards) can be tested apart from any one
// system's idea of a plain file; a file system only answers and opens.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/byte_source.h"

namespace qlix {

// How the system's own command interpreter finds a batch file beyond NAME.BAT
// and NAME in the current folder: cmd.exe also takes NAME.CMD, and looks in
// the folders of PATH for a name without a folder.
struct BatchFileSearch {
  bool cmd_extension = false;
  std::vector<std::string> path_folders;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual BatchFileSearch CommandSearch() { return {}; }
  // True only for a file that a script can be read from, of exactly that
  // name: a plain file (not a directory, not a hidden or system file), and
  // on POSIX a FIFO or standard input's own file or pipe (a script made at
  // run time), never a terminal or another device.
  virtual bool IsScriptFile(std::string_view name) = 0;
  // Opens such a file for reading; null when it cannot be opened or is none
  // of them. A FIFO is waited on until a writer comes; standard input is
  // read as it is, never opened again.
  virtual std::unique_ptr<ByteSource> OpenForReading(std::string_view name) = 0;
};

// The file system of the system the program runs on.
std::unique_ptr<FileSystem> MakeSystemFileSystem();

}  // namespace qlix
