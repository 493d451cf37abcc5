/*
 * Looks up and reads script files through the Win32 API. A caller gets the file system from the
 * factory at the end, asks it which names are script files, and opens one as a byte source that
 * owns the handle from then on. Names arrive in UTF-8 and are widened for each system call.
 * Failures come back as false, null or a negated Windows error code, not as exceptions.
 */
#include <stdlib.h>
#include <windows.h>

#include <string>

#include "platform/system/file_system.h"
#include "platform/system/wide_text_windows.h"

namespace qlix {
namespace {

class FileByteSource : public ByteSource {
 public:
  explicit FileByteSource(HANDLE file) : file_(file) {
    BY_HANDLE_FILE_INFORMATION info;
    // The two 32-bit index halves are joined into one number: high 1 and low 2 give 0x100000002.
    // When the query fails, identity_ keeps its default value.
    if (GetFileInformationByHandle(file, &info))
      identity_ = {info.dwVolumeSerialNumber,
                   (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow, true};
  }
  ~FileByteSource() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);  // only after a run-time error
  }
  long Read(char* buffer, std::size_t size) override {
    DWORD got = 0;
    if (!ReadFile(file_, buffer, static_cast<DWORD>(size), &got, nullptr)) {
      DWORD error = GetLastError();
      // Zero means the end of the file; an error is negative, so access denied (5) returns -5.
      return error == ERROR_HANDLE_EOF ? 0 : -static_cast<long>(error);
    }
    return static_cast<long>(got);
  }
  int Close() override {
    HANDLE file = file_;
    // Cleared before closing, so that neither the destructor nor a second Close closes the handle
    // again.
    file_ = INVALID_HANDLE_VALUE;
    return file != INVALID_HANDLE_VALUE && !CloseHandle(file) ? -static_cast<int>(GetLastError())
                                                              : 0;
  }
  FileIdentity Identity() const override { return identity_; }
  bool CanBeReadAgain() const override {
    return file_ != INVALID_HANDLE_VALUE && GetFileType(file_) == FILE_TYPE_DISK;
  }

 private:
  HANDLE file_;
  FileIdentity identity_;
};

class WindowsFileSystem : public FileSystem {
 public:
  // As cmd.exe finds a batch file: NAME.CMD too, and the folders of PATH.
  BatchFileSearch CommandSearch() override {
    BatchFileSearch search;
    search.cmd_extension = true;
    const wchar_t* path = _wgetenv(L"PATH");
    std::string folders = path ? Utf8FromWide(path) : "";
    std::size_t start = 0;
    // For "C:\A;;D:\B" the passes yield C:\A, an empty piece that is skipped, and D:\B; then start
    // is one past the size and the loop ends.
    while (start <= folders.size()) {
      std::size_t end = folders.find(';', start);
      if (end == std::string::npos) end = folders.size();
      std::string folder = folders.substr(start, end - start);
      std::erase(folder, '"');  // a folder may be quoted in PATH
      if (!folder.empty()) search.path_folders.push_back(folder);
      start = end + 1;
    }
    return search;
  }

  bool IsScriptFile(std::string_view name) override {
    if (name.empty()) return false;
    DWORD attributes = GetFileAttributesW(WideFromUtf8(name).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) return false;
    return !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN |
                           FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DEVICE));
  }

  std::unique_ptr<ByteSource> OpenForReading(std::string_view name) override {
    if (name.empty()) return nullptr;
    // Other programs may go on reading and writing the file while it is open here, but cannot
    // delete or rename it.
    HANDLE file =
        CreateFileW(WideFromUtf8(name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return nullptr;
    // Only a file on disk is read: never a directory, a device or a pipe.
    if (GetFileType(file) != FILE_TYPE_DISK) {
      CloseHandle(file);
      return nullptr;
    }
    return std::make_unique<FileByteSource>(file);
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakeSystemFileSystem() { return std::make_unique<WindowsFileSystem>(); }

}  // namespace qlix
