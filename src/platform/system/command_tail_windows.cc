// shellapi.h needs windows.h before it.
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on

#include <string>

#include "platform/system/command_tail.h"
#include "platform/system/wide_text_windows.h"
#include "vocabulary/text.h"

namespace qlix {

// Split as Windows programs split their command lines, quotes included; the
// words in UTF-8, so that a name outside the console's code page is kept.
std::vector<std::string> GetCommandWords(int, const char* const*) {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> out;
  for (int i = 1; words && i < count; ++i) out.push_back(Utf8FromWide(words[i]));
  if (words) LocalFree(words);
  return out;
}

// The real command line, so that embedded blanks stay as typed. The
// program's name ends, as Windows splits it, at its closing quote or at the
// first blank. A Windows name never holds a double quote nor ends in a
// blank, so every quote goes (a batch file's %0 is quoted whenever its path
// was: CALL "My Menus\MENU.BAT", a double-click in Explorer) and so do
// trailing blanks and tabs (qlix %0 with a blank after it).
void GetCommandTail(int, const char* const*, std::string& out) {
  const wchar_t* line = GetCommandLineW();
  if (*line == L'"') {
    ++line;
    while (*line && *line != L'"') ++line;
    if (*line) ++line;
  } else {
    while (*line && *line != L' ' && *line != L'\t') ++line;
  }
  std::wstring tail;
  for (; *line; ++line)
    if (*line != L'"') tail += *line;
  while (!tail.empty() && (tail.back() == L' ' || tail.back() == L'\t')) tail.pop_back();
  out.assign(TrimLeft(Utf8FromWide(tail)));
}

}  // namespace qlix
