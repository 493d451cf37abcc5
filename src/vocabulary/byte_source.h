// Where the script's bytes come from. Abstract so that tests can feed a
// script from memory and provoke read errors; the real one reads a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qlix {

// Which file a source reads, so that nothing written during the run can
// replace it: the device and inode on POSIX, the volume and file index on
// Windows. `known` is false for a source that is no file.
struct FileIdentity {
  uint64_t device = 0;
  uint64_t inode = 0;
  bool known = false;
};

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to `size` bytes into `buffer`: the count read, 0 at the end of
  // the data, or minus the system's error code (a failure, never a read to
  // try again: the source retries what the system says to retry).
  virtual long Read(char* buffer, std::size_t size) = 0;
  // Closes the source: 0, or minus the system's error code, as Read.
  virtual int Close() = 0;
  virtual FileIdentity Identity() const { return {}; }
  // Whether the bytes come from standard input, which then gives no keys.
  virtual bool IsStandardInput() const { return false; }
  // Whether opening the same name again gives the same bytes from the start
  // (a file on a disk; not a pipe, standard input or a device).
  virtual bool CanBeReadAgain() const { return false; }
};

// Text held in memory as a source of bytes (a document, bytes to write out).
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  long Read(char* buffer, std::size_t size) override {
    std::size_t n = text_.copy(buffer, size);
    text_.remove_prefix(n);
    return static_cast<long>(n);
  }
  int Close() override { return 0; }

 private:
  std::string_view text_;
};

}  // namespace qlix
