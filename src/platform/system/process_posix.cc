#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string>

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

long ReadStandardInput(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t n = ::read(STDIN_FILENO, buffer, size);
    if (n < 0 && errno == EINTR) continue;
    return static_cast<long>(n);
  }
}

std::string CallingScript() {
  std::string path = "/proc/" + std::to_string(::getppid()) + "/cmdline";
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[4096];
  ssize_t n = ::read(fd, buffer, sizeof(buffer));
  ::close(fd);
  if (n <= 0) return {};
  std::string_view words(buffer, static_cast<std::size_t>(n));
  words.remove_prefix(std::min(words.size(), words.find('\0') + 1));  // the program
  while (!words.empty()) {
    std::string_view word = words.substr(0, words.find('\0'));
    words.remove_prefix(std::min(words.size(), word.size() + 1));
    if (word == "-c") return {};  // a command line, not a script
    if (!word.empty() && word[0] != '-') return std::string(word);
  }
  return {};
}

std::string TextForStandardOutput(std::string_view text, const CodePageTable&) {
  return std::string(text);
}

}  // namespace qlix
