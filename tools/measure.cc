// Runs a command as a child, waits for it and reports how it ended, its peak
// memory and CPU time: "exit=N signal=S maxrss_kb=K cpu_us=U user_us=V timeout=T"
// (cpu_us is user and system time together).
// Started as its own small process, so that the child's peak memory is its
// own and not a large parent's high-water mark.
//
// Usage: measure [-t SECONDS] [-o REPORT_FILE] -- COMMAND [ARGUMENTS...]
// The report goes to standard error, or to REPORT_FILE when one is named.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

pid_t g_child = -1;
volatile sig_atomic_t g_timed_out = 0;

void OnTimeout(int) {
  g_timed_out = 1;
  kill(g_child, SIGKILL);
}

}  // namespace

int main(int argc, char** argv) {
  int timeout_seconds = 30;
  const char* report_file = nullptr;
  int first = 1;
  while (first + 1 < argc && argv[first][0] == '-' && argv[first][1] != '-') {
    if (std::strcmp(argv[first], "-t") == 0) timeout_seconds = std::atoi(argv[first + 1]);
    if (std::strcmp(argv[first], "-o") == 0) report_file = argv[first + 1];
    first += 2;
  }
  if (first < argc && std::strcmp(argv[first], "--") == 0) ++first;
  if (first >= argc) {
    std::fprintf(stderr, "usage: measure [-t SECONDS] -- COMMAND [ARGUMENTS...]\n");
    return 2;
  }
  pid_t child = fork();
  if (child == 0) {
    execvp(argv[first], argv + first);
    _exit(127);
  }
  g_child = child;
  std::signal(SIGALRM, OnTimeout);
  alarm(static_cast<unsigned>(timeout_seconds));
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0 && errno == EINTR) {
  }
  bool timed_out = g_timed_out;
  long cpu_us = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec +
                usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
  FILE* report = report_file ? std::fopen(report_file, "w") : stderr;
  if (!report) report = stderr;
  long user_us = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec;
  std::fprintf(report, "exit=%d signal=%d maxrss_kb=%ld cpu_us=%ld user_us=%ld timeout=%d\n",
               WIFEXITED(status) ? WEXITSTATUS(status) : -1,
               WIFSIGNALED(status) ? WTERMSIG(status) : 0, usage.ru_maxrss, cpu_us, user_us,
               timed_out ? 1 : 0);
  if (report != stderr) std::fclose(report);
  return 0;
}
