#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

#include "platform/system/keys_file.h"
#include "platform/system/process.h"

namespace qlix {
namespace {

constexpr std::string_view kNotRegular = "not a regular file";

// Opens `path` for reading only when it is a regular file: without
// blocking, so that a FIFO with no writer is refused at once.
int OpenRegular(const std::string& path, std::string& error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    error = SystemErrorText(errno);
    return -1;
  }
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    error = S_ISDIR(info.st_mode) ? SystemErrorText(EISDIR) : std::string(kNotRegular);
    ::close(fd);
    return -1;
  }
  return fd;
}

long ReadSome(int fd, char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(fd, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return n < 0 ? -errno : static_cast<long>(n);
  }
}

// The file from its byte `skip` on.
class RestOfFile : public ByteSource {
 public:
  RestOfFile(int fd, uint64_t skip) : fd_(fd), skip_(skip) {}
  ~RestOfFile() override { ::close(fd_); }
  long Read(char* buffer, std::size_t size) override {
    while (skip_ > 0) {
      long n = ReadSome(fd_, buffer, skip_ < size ? static_cast<std::size_t>(skip_) : size);
      if (n <= 0) return n;
      skip_ -= static_cast<uint64_t>(n);
    }
    return ReadSome(fd_, buffer, size);
  }
  int Close() override { return 0; }

 private:
  int fd_;
  uint64_t skip_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenKeysFile(const std::string& path, uint64_t skip,
                                         std::string& error) {
  int fd = OpenRegular(path, error);
  if (fd < 0) return nullptr;
  return std::make_unique<RestOfFile>(fd, skip);
}

}  // namespace qlix
