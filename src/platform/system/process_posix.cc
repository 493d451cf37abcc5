#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "platform/system/process.h"

namespace qlix {

const std::string_view kFullDocumentation = "Everything else: man qlix.\n";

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
  // Nor a file-size limit: an over-size write fails with EFBIG and is
  // reported like any other failed write.
  std::signal(SIGXFSZ, SIG_IGN);
}

void WriteToStandardStream(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool StandardStreamIsTerminal(int fd) { return ::isatty(fd) == 1; }

std::string EnvironmentText(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string SystemErrorText(int code) { return std::strerror(code); }

std::string TextForStandardOutput(std::string_view text, const CodePageTable&) {
  return std::string(text);
}

}  // namespace qlix
