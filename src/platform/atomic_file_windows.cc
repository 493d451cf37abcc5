/*
 * Writes the bytes to a sibling file through the Win32 calls and moves it over the target once it
 * is complete and closed; a failure at any step deletes the sibling.
 */
#include <windows.h>

#include "platform/atomic_file.h"

namespace qlix {
namespace {

// Trims the line end and full stop of the system's text, so "Access is denied.\r\n" gives "Access
// is denied"; with no text found, n is 0 and the result is empty.
std::string LastError() {
  char text[256];
  DWORD n = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                           GetLastError(), 0, text, sizeof(text), nullptr);
  while (n > 0 && (text[n - 1] == '\r' || text[n - 1] == '\n' || text[n - 1] == '.')) --n;
  return std::string(text, n);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = path + ".qlix-partial";
  HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    error = LastError();
    return false;
  }
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
            written == bytes.size();
  // Read before CloseHandle, which may change the thread's last error.
  if (!ok) error = LastError();
  // The file was opened with no sharing, so the move and the delete need it closed.
  CloseHandle(file);
  if (ok && !MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING)) {
    error = LastError();
    ok = false;
  }
  if (!ok) DeleteFileA(temporary.c_str());
  return ok;
}

}  // namespace qlix
