#include <windows.h>
#include <shellapi.h>

#include <string>

#include "invocation/command_tail.h"

namespace qlix {

// The real command line, so that embedded and trailing blanks stay as typed.
// The program's name ends, as Windows splits it, at its closing quote or at
// the first blank; the tail is converted to the console's code page.
namespace {

std::string InConsoleCodePage(const std::wstring& text) {
  UINT code_page = GetConsoleCP();
  if (code_page == 0) code_page = GetOEMCP();
  std::string bytes;
  if (text.empty()) return bytes;
  int n = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                              nullptr, nullptr);
  bytes.resize(static_cast<std::size_t>(n > 0 ? n : 0));
  if (n > 0)
    WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                        nullptr, nullptr);
  return bytes;
}

}  // namespace

// Split as Windows programs split their command lines, quotes included.
std::vector<std::string> GetCommandWords(int, const char* const*) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 1; words && i < count; ++i) out.push_back(InConsoleCodePage(words[i]));
  if (words) LocalFree(words);
  return out;
}

void GetCommandTail(int, const char* const*, Argument& out) {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    ++line;
    while (*line && *line != L'"') ++line;
    if (*line) ++line;
  } else {
    while (*line && *line != L' ' && *line != L'\t') ++line;
  }
  out.assign(TrimLeft(InConsoleCodePage(line)));
}

}  // namespace qlix
