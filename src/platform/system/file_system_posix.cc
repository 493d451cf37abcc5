#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/system/file_system.h"

namespace qlix {
namespace {

class FileByteSource : public ByteSource {
 public:
  FileByteSource(int fd, FileIdentity identity, bool standard_input, bool regular = false)
      : fd_(fd), identity_(identity), standard_input_(standard_input), regular_(regular) {}
  ~FileByteSource() override {
    if (fd_ >= 0) ::close(fd_);  // only after a run-time error; a second failure is ignored
  }
  // A signal that interrupts the read (a resize, a continue) is no error.
  long Read(char* buffer, std::size_t size) override {
    for (;;) {
      ssize_t n = ::read(fd_, buffer, size);
      if (n < 0 && errno == EINTR) continue;
      return n < 0 ? -errno : static_cast<long>(n);
    }
  }
  int Close() override {
    int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? -errno : 0;
  }
  FileIdentity Identity() const override { return identity_; }
  bool IsStandardInput() const override { return standard_input_; }
  bool CanBeReadAgain() const override { return regular_; }

 private:
  int fd_;
  FileIdentity identity_;
  bool standard_input_;
  bool regular_;
};

FileIdentity IdentityOf(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), true};
}

// Whether `info` is standard input's own file, pipe or socket (never a
// terminal): then the script is read from descriptor 0 as it is, since a
// socket cannot be opened again and a pipe's other bytes would be lost.
bool IsStandardInput(const struct stat& info) {
  struct stat input;
  if (::fstat(STDIN_FILENO, &input) != 0) return false;
  if (!S_ISREG(input.st_mode) && !S_ISFIFO(input.st_mode) && !S_ISSOCK(input.st_mode)) return false;
  return input.st_dev == info.st_dev && input.st_ino == info.st_ino;
}

// A file, or a FIFO: a script that a program writes while Qlix reads it.
bool IsReadable(mode_t mode) { return S_ISREG(mode) || S_ISFIFO(mode); }

class PosixFileSystem : public FileSystem {
 public:
  bool IsScriptFile(std::string_view name) override {
    if (name.empty()) return false;
    struct stat info;
    if (::stat(std::string(name).c_str(), &info) != 0) return false;
    return IsReadable(info.st_mode) || IsStandardInput(info);
  }

  std::unique_ptr<ByteSource> OpenForReading(std::string_view name) override {
    if (name.empty()) return nullptr;
    const std::string path(name);
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) return nullptr;
    if (IsStandardInput(info)) {
      int fd = ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 3);  // shares the read position
      return fd < 0 ? nullptr : std::make_unique<FileByteSource>(fd, IdentityOf(info), true);
    }
    // A FIFO is opened as cat opens it, waiting for a writer; anything else
    // without blocking, so that what turned into a FIFO meanwhile cannot hang
    // the run.
    int flags = O_RDONLY | O_CLOEXEC | (S_ISFIFO(info.st_mode) ? 0 : O_NONBLOCK);
    int fd = ::open(path.c_str(), flags);
    if (fd < 0) return nullptr;
    if (::fstat(fd, &info) != 0 || !IsReadable(info.st_mode)) {
      ::close(fd);
      return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return std::make_unique<FileByteSource>(fd, IdentityOf(info), false, S_ISREG(info.st_mode));
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakeSystemFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace qlix
