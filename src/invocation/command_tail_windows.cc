#include <windows.h>

#include <string>

#include "invocation/command_tail.h"

namespace qlix {

// The real command line, so that embedded and trailing blanks stay as typed.
// The program's name ends, as Windows splits it, at its closing quote or at
// the first blank; the tail is converted to the console's code page.
void GetCommandTail(int, const char* const*, Argument& out) {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    ++line;
    while (*line && *line != L'"') ++line;
    if (*line) ++line;
  } else {
    while (*line && *line != L' ' && *line != L'\t') ++line;
  }
  std::wstring tail(line);
  UINT code_page = GetConsoleCP();
  if (code_page == 0) code_page = GetOEMCP();
  std::string bytes;
  if (!tail.empty()) {
    int n = WideCharToMultiByte(code_page, 0, tail.data(), static_cast<int>(tail.size()), nullptr,
                                0, nullptr, nullptr);
    bytes.resize(static_cast<std::size_t>(n > 0 ? n : 0));
    if (n > 0)
      WideCharToMultiByte(code_page, 0, tail.data(), static_cast<int>(tail.size()), bytes.data(), n,
                          nullptr, nullptr);
  }
  out.assign(TrimLeft(bytes));
}

}  // namespace qlix
