#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/atomic_file.h"

namespace qlix {

// With the system's own calls: the C++ streams would cost every run their
// start-up, for a file that most runs never write.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = path + ".qlix-partial";
  int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  int write_errno = done < bytes.size() ? (errno ? errno : EIO) : 0;
  if (::close(fd) != 0 && write_errno == 0) write_errno = errno;
  if (write_errno == 0 && std::rename(temporary.c_str(), path.c_str()) != 0) write_errno = errno;
  if (write_errno != 0) {
    error = std::strerror(write_errno);
    ::unlink(temporary.c_str());
    return false;
  }
  return true;
}

}  // namespace qlix
