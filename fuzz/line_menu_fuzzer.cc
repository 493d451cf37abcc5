// Drives the line mode's console and answer reading: the first byte gives
// the number of entries (1-12), whose texts follow one a line up to a blank
// line; the rest is what the person sends, through a pipe, as the line
// console reads it (lengths, bytes, escape sequences, line ends). Every run
// ends: the input running out cancels.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "invocation/run.h"
#include "platform/consoles/console_line.h"
#include "support/memory_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size < 1 || size > 60000) return 0;  // the pipe holds what is sent before the run
  int count = 1 + data[0] % 12;
  std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  std::string script = "PROC\r\nSET DEFAULT TO 2\r\n";
  for (int i = 0; i < count; ++i) {
    std::size_t end = rest.find('\n');
    std::string_view text = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    std::string entry(text.substr(0, 60));
    for (char& c : entry)
      if (c == '\r' || c == '\'' || c == '&' || c == '\x1a') c = '.';  // the script's own syntax
    script += "@ " + std::to_string(i) + ",1 PROMPT '" + entry + "'\r\n";
  }
  script += "MENU\r\n";
  int pipe_fds[2];
  if (::pipe(pipe_fds) != 0) return 0;
  std::string_view sent = rest;
  while (!sent.empty()) {
    ssize_t n = ::write(pipe_fds[1], sent.data(), sent.size());
    if (n <= 0) break;
    sent.remove_prefix(static_cast<std::size_t>(n));
  }
  ::close(pipe_fds[1]);
  int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  {
    qlix::LineConsole console(pipe_fds[0], quiet, false);
    qlix::RunState services(console, &console);
    qlix::testing::MemorySource source(script, script.size());
    int code = qlix::RunScript(source, services);
    if (code != 255 && (code < 1 || code > count)) __builtin_trap();
    console.Finish();
  }
  ::close(pipe_fds[0]);
  ::close(quiet);
  return 0;
}
