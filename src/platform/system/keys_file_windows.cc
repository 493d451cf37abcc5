/*
 * Opens a disk file as a byte source that starts a given number of bytes in. OpenRegular checks
 * the handle or explains the refusal, and RestOfFile then owns it. The skipping waits for the
 * first Read, so a failure there comes out as a read result, not as a null source.
 */
#include <windows.h>

#include <memory>

#include "platform/system/keys_file.h"
#include "platform/system/process.h"
#include "platform/system/wide_text_windows.h"

namespace qlix {
namespace {

// Opens `path` for reading only when it is a file on a disk: never a
// device, a pipe or a folder.
HANDLE OpenRegular(const std::string& path, std::string& error) {
  HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    // Saved first, since the attribute calls below may replace the last error. A folder fails to
    // open with access denied, so its attributes tell it from a real refusal;
    // INVALID_FILE_ATTRIBUTES has every bit set, hence the second comparison.
    DWORD code = GetLastError();
    error = code == ERROR_ACCESS_DENIED &&
                    (GetFileAttributesW(WideFromUtf8(path).c_str()) & FILE_ATTRIBUTE_DIRECTORY) &&
                    GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES
                ? "Is a directory"
                : SystemErrorText(static_cast<int>(code));
    return INVALID_HANDLE_VALUE;
  }
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    error = "not a regular file";
    return INVALID_HANDLE_VALUE;
  }
  return file;
}

// The mask keeps an error code within 15 bits, so code 5 comes back as -5.
long ReadSome(HANDLE file, char* buffer, std::size_t size) {
  DWORD got = 0;
  if (!ReadFile(file, buffer, static_cast<DWORD>(size), &got, nullptr))
    return -static_cast<long>(GetLastError() & 0x7FFF);
  return static_cast<long>(got);
}

// The file from its byte `skip` on.
class RestOfFile : public ByteSource {
 public:
  RestOfFile(HANDLE file, uint64_t skip) : file_(file), skip_(skip) {}
  ~RestOfFile() override {
    if (file_ != INVALID_HANDLE_VALUE) CloseHandle(file_);
  }
  long Read(char* buffer, std::size_t size) override {
    // The caller's buffer is scratch space here: with skip_ 100 and size 64, reads of 64 and 36
    // bytes are overwritten by the wanted ones.
    while (skip_ > 0) {
      long n = ReadSome(file_, buffer, skip_ < size ? static_cast<std::size_t>(skip_) : size);
      if (n <= 0) return n;
      skip_ -= static_cast<uint64_t>(n);
    }
    if (file_ == INVALID_HANDLE_VALUE) return 0;
    long n = ReadSome(file_, buffer, size);
    // Windows can refuse to replace a file that is still open, so the end frees the handle without
    // waiting for the destructor.
    if (n == 0 && file_ != INVALID_HANDLE_VALUE) {  // closed before the copy takes the name
      CloseHandle(file_);
      file_ = INVALID_HANDLE_VALUE;
    }
    return n;
  }
  int Close() override { return 0; }

 private:
  HANDLE file_;
  uint64_t skip_;
};

}  // namespace

std::unique_ptr<ByteSource> OpenKeysFile(const std::string& path, uint64_t skip,
                                         std::string& error) {
  HANDLE file = OpenRegular(path, error);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  return std::make_unique<RestOfFile>(file, skip);
}

}  // namespace qlix
