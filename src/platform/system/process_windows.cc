#include <fcntl.h>
#include <io.h>
#include <stdlib.h>
#include <windows.h>

#include "platform/system/process.h"
#include "platform/system/wide_text_windows.h"

namespace qlix {

const std::string_view kFullDocumentation = "Everything else: README.md beside qlix.exe.\n";

// Standard input and output carry bytes as they are: no CR LF translation
// by the C runtime (every line end the program writes is already CR LF).
void PrepareProcess() {
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
}

void WriteToStandardStream(int fd, std::string_view text) {
  HANDLE handle = GetStdHandle(fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
  DWORD mode = 0;
  if (!text.empty() && GetConsoleMode(handle, &mode)) {
    std::wstring wide = WideFromUtf8(text);
    DWORD written = 0;
    WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
    return;
  }
  while (!text.empty()) {
    int n = _write(fd, text.data(), static_cast<unsigned>(text.size()));
    if (n <= 0) return;
    text.remove_prefix(static_cast<std::size_t>(n));
  }
}

bool StandardStreamIsTerminal(int fd) {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(fd == 2 ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE), &mode) != 0;
}

// Read in Unicode, so that a name outside the code page survives.
std::string EnvironmentText(const char* name) {
  std::wstring wide_name(name, name + std::char_traits<char>::length(name));
  const wchar_t* value = _wgetenv(wide_name.c_str());
  return value ? Utf8FromWide(value) : "";
}

std::string TextForStandardOutput(std::string_view text, const CodePageTable& page) {
  if (StandardStreamIsTerminal(1)) return std::string(text);  // written as Unicode
  std::string out;
  for (char c : TextInPage(text, page)) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  return out;
}

long ReadStandardInput(char* buffer, std::size_t size) {
  DWORD got = 0;
  if (!ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, static_cast<DWORD>(size), &got, nullptr))
    return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
  return static_cast<long>(got);
}

std::string CallingScript() { return {}; }  // Windows does not tell a batch file's name

std::string SystemErrorText(int code) {
  wchar_t text[256];
  DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           static_cast<DWORD>(code), 0, text, 256, nullptr);
  while (n > 0 && (text[n - 1] == L'\r' || text[n - 1] == L'\n' || text[n - 1] == L'.')) --n;
  return Utf8FromWide(std::wstring_view(text, n));
}

}  // namespace qlix
