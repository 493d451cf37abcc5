/*
 * Writes or appends to a file the user named. Devices and pipes receive the bytes directly, while
 * a disk target is replaced by a finished temporary file moved over its name; appending writes
 * into the file itself. The helpers report failure through the thread's last error, so it has to
 * be read before a close or delete can overwrite it. This macro must stand before the includes, or
 * <cstdlib> does not declare rand_s.
 */
#define _CRT_RAND_S  // rand_s: the system's random numbers, for the temporary name
#include <windows.h>

#include <cstdlib>
#include <memory>

#include "platform/system/output_file.h"
#include "platform/system/process.h"
#include "platform/system/wide_text_windows.h"

namespace qlix {
namespace {

constexpr std::string_view kIsTheScript = "it is the script being run";
// A concurrent run may hold the target open for a moment while it replaces it.
constexpr int kMoveAttempts = 50;
constexpr DWORD kMoveRetryMs = 10;

bool Fail(std::string& error, std::string_view why) {
  error.assign(why);
  return false;
}

bool FailWithLastError(std::string& error) {
  return Fail(error, SystemErrorText(static_cast<int>(GetLastError())));
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
      return false;
    bytes.remove_prefix(written);
  }
  return true;
}

// Copies what `source` holds to `file` in pieces of 64 KiB; false with the
// last error set.
bool CopyAll(HANDLE file, ByteSource& source) {
  static constexpr std::size_t kPiece = 64 * 1024;
  std::unique_ptr<char[]> piece(new char[kPiece]);
  for (;;) {
    long n = source.Read(piece.get(), kPiece);
    if (n < 0) {
      // The source's negative number is dropped for a general read fault, because the callers look
      // only at the last error.
      SetLastError(ERROR_READ_FAULT);
      return false;
    }
    if (n == 0) return true;
    if (!WriteAll(file, std::string_view(piece.get(), static_cast<std::size_t>(n)))) return false;
  }
}

// Compares volume and file index, not names, so another path to the same file still matches. The
// index is joined from two halves: high 1 and low 2 give 0x100000002. An unknown script or a
// failed query counts as no match.
bool IsScript(HANDLE file, const FileIdentity& script) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!script.known || !GetFileInformationByHandle(file, &info)) return false;
  uint64_t index = (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow;
  return info.dwVolumeSerialNumber == script.device && index == script.inode;
}

bool IsDirectory(HANDLE file) {
  BY_HANDLE_FILE_INFORMATION info;
  return GetFileInformationByHandle(file, &info) &&
         (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The target's folder with its separator, as a prefix for the temporary name.
std::wstring FolderPrefix(const std::wstring& path) {
  // The colon keeps a drive prefix: C:b.txt gives C:, and a bare name gives an empty prefix.
  // Staying in the target's folder matters because MoveOver does not allow a copy to another
  // volume.
  std::size_t end = path.find_last_of(L"\\/:");
  return end == std::wstring::npos ? std::wstring() : path.substr(0, end + 1);
}

// A new file of a random name beside the target, made exclusive (CREATE_NEW).
HANDLE CreateTemporary(const std::wstring& path, std::wstring& temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    unsigned high = 0, low = 0;
    // If the random source fails, the tick count and process id stand in; CREATE_NEW still
    // prevents opening an existing file.
    if (rand_s(&high) != 0 || rand_s(&low) != 0) high = GetTickCount(), low = GetCurrentProcessId();
    wchar_t name[32];
    swprintf(name, 32, L".qlix-%08x%08x", high, low);
    temporary = FolderPrefix(path) + name;
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    // Only a name already taken is worth another try; any other failure goes back with its last
    // error intact.
    if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return INVALID_HANDLE_VALUE;
}

// Sleeps between attempts but not after the last, so 50 attempts wait about 49 x 10 = 490 ms.
// Access denied is retried too, so a lasting refusal, such as a read-only target, is reported only
// after all of them.
bool MoveOver(const std::wstring& from, const std::wstring& to) {
  for (int attempt = 1;; ++attempt) {
    if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING)) return true;
    DWORD code = GetLastError();
    if (attempt == kMoveAttempts ||
        (code != ERROR_SHARING_VIOLATION && code != ERROR_ACCESS_DENIED))
      return false;
    Sleep(kMoveRetryMs);
  }
}

// The target keeps its old content until MoveOver. The temporary file was opened without sharing,
// so it must be closed before the move. The first failure's code is kept in `code`, since closing
// and deleting may change the last error.
bool Replace(const std::wstring& path, ByteSource& bytes, std::string& error) {
  std::wstring temporary;
  HANDLE file = CreateTemporary(path, temporary);
  if (file == INVALID_HANDLE_VALUE) return FailWithLastError(error);
  bool ok = CopyAll(file, bytes);
  DWORD code = ok ? 0 : GetLastError();
  if (!CloseHandle(file) && ok) ok = false, code = GetLastError();
  if (ok && !MoveOver(temporary, path)) ok = false, code = GetLastError();
  if (ok) return true;
  DeleteFileW(temporary.c_str());
  return Fail(error, SystemErrorText(static_cast<int>(code)));
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view bytes, const FileIdentity& script,
                     std::string& error) {
  TextSource source(bytes);
  return WriteOutputFile(path, source, script, error);
}

bool WriteOutputFile(const std::string& path, ByteSource& bytes, const FileIdentity& script,
                     std::string& error) {
  std::wstring wide = WideFromUtf8(path);
  // A device (NUL, CON) or a pipe is written into as it is.
  HANDLE file = CreateFileW(wide.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  // OPEN_EXISTING makes no file here, and a disk file's handle is closed unused. A failed open is
  // not yet an error: the query below and Replace decide.
  if (file != INVALID_HANDLE_VALUE && GetFileType(file) != FILE_TYPE_DISK) {
    bool ok = CopyAll(file, bytes);
    if (!ok) FailWithLastError(error);
    CloseHandle(file);
    return ok;
  }
  if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
  // Opened only to ask what it is: works for read-only files and folders too.
  file = CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    bool script_file = IsScript(file, script), directory = IsDirectory(file);
    CloseHandle(file);
    if (script_file) return Fail(error, kIsTheScript);
    if (directory) return Fail(error, "Is a directory");
  }
  // Nothing has been read from `bytes` on this path, so the copy gets the source from its current
  // start.
  return Replace(wide, bytes, error);
}

bool AppendToOutputFile(const std::string& path, std::string_view bytes, const FileIdentity& script,
                        std::string& error) {
  if (bytes.empty()) return true;
  std::wstring wide = WideFromUtf8(path);
  // OPEN_ALWAYS makes a missing file and leaves an existing one uncut; with FILE_APPEND_DATA
  // alone, writes go to its end.
  HANDLE file = CreateFileW(wide.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return FailWithLastError(error);
  // Asked of the very handle that will be written, before the first byte goes out.
  if (GetFileType(file) == FILE_TYPE_DISK && IsScript(file, script)) {
    CloseHandle(file);
    return Fail(error, kIsTheScript);
  }
  TextSource source(bytes);
  bool ok = CopyAll(file, source);
  if (!ok) FailWithLastError(error);
  CloseHandle(file);
  return ok;
}

std::string CreatedName(std::string_view path) {
  // The last component's trailing dots and blanks; a name of only those
  // (".", "..") stays as it is.
  std::size_t start = path.find_last_of("\\/:");
  start = start == std::string_view::npos ? 0 : start + 1;
  std::size_t end = path.size();
  while (end > start && (path[end - 1] == '.' || path[end - 1] == ' ')) --end;
  // For a\trail.txt. the start is 2 and one dot goes; for a\.. the end falls back to the start, so
  // the whole path is restored. A path ending in a separator also stays unchanged.
  if (end == start) end = path.size();
  return std::string(path.substr(0, end));
}

}  // namespace qlix
