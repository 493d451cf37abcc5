#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/file_system.h"

namespace qlix {
namespace {

class FileByteSource : public ByteSource {
 public:
  FileByteSource(int fd, FileIdentity identity) : fd_(fd), identity_(identity) {}
  ~FileByteSource() override {
    if (fd_ >= 0) ::close(fd_);  // only after a run-time error; a second failure is ignored
  }
  long Read(char* buffer, std::size_t size) override {
    ssize_t n = ::read(fd_, buffer, size);
    return n < 0 ? -errno : static_cast<long>(n);
  }
  int Close() override {
    int fd = fd_;
    fd_ = -1;
    return fd >= 0 && ::close(fd) != 0 ? errno : 0;
  }
  FileIdentity Identity() const override { return identity_; }

 private:
  int fd_;
  FileIdentity identity_;
};

class PosixFileSystem : public FileSystem {
 public:
  bool IsPlainFile(std::string_view name) override {
    if (name.empty()) return false;
    struct stat info;
    return ::stat(std::string(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
  }

  std::unique_ptr<ByteSource> OpenForReading(std::string_view name) override {
    if (name.empty()) return nullptr;
    // Opened without blocking, so that a FIFO without a writer cannot hang
    // the run; only a regular file is then read.
    int fd = ::open(std::string(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
      ::close(fd);
      return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FileIdentity identity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino), true};
    return std::make_unique<FileByteSource>(fd, identity);
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakeSystemFileSystem() { return std::make_unique<PosixFileSystem>(); }

}  // namespace qlix
