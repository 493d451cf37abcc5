#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/process.h"

namespace qlix {

void PrepareProcess() {
  // A closed standard descriptor is opened on /dev/null, so that no file the
  // program opens takes its place: a closed input is then an ended keyboard,
  // a closed output loses only that output.
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    int null = ::open("/dev/null", O_RDWR);
    if (null >= 0 && null != fd) ::close(null);  // only when a lower one was free
  }
  // A closed standard output must not end the run: write errors are handled where they happen.
  std::signal(SIGPIPE, SIG_IGN);
}

}  // namespace qlix
