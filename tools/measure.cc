// Runs a command as a child, waits for it and reports how it ended, its peak
// memory and CPU time: "exit=N signal=S maxrss_kb=K cpu_us=U timeout=T".
// Started as its own small process, so that the child's peak memory is its
// own and not a large parent's high-water mark.
//
// Usage: measure [-t SECONDS] -- COMMAND [ARGUMENTS...]
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
  int timeout_seconds = 30;
  int first = 1;
  if (first + 1 < argc && std::strcmp(argv[first], "-t") == 0) {
    timeout_seconds = std::atoi(argv[first + 1]);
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
  int status = 0;
  rusage usage{};
  bool timed_out = false;
  for (int waited_ms = 0;; waited_ms += 10) {
    pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    if (waited_ms >= timeout_seconds * 1000 && !timed_out) {
      timed_out = true;
      kill(child, SIGKILL);
    }
    usleep(10000);
  }
  long cpu_us = usage.ru_utime.tv_sec * 1000000L + usage.ru_utime.tv_usec +
                usage.ru_stime.tv_sec * 1000000L + usage.ru_stime.tv_usec;
  std::fprintf(stderr, "exit=%d signal=%d maxrss_kb=%ld cpu_us=%ld timeout=%d\n",
               WIFEXITED(status) ? WEXITSTATUS(status) : -1, WIFSIGNALED(status) ? WTERMSIG(status) : 0,
               usage.ru_maxrss, cpu_us, timed_out ? 1 : 0);
  return 0;
}
