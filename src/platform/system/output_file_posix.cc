#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/system/output_file.h"
#include "platform/system/process.h"

namespace qlix {
namespace {

constexpr std::string_view kIsTheScript = "it is the script being run";
constexpr std::string_view kSharedLink = "the link is not followed in a shared directory";
// As many links as the kernel follows in one path before it gives ELOOP.
constexpr int kMaxLinks = 40;

enum class Kind {
  kMissing,  // nothing there yet: made as a regular file
  kRegular,
  kSpecial,  // a device, FIFO or socket: written into as it is
};

// The path that a link, a missing file or a temporary file is taken relative to.
std::string DirectoryOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool IsScript(const struct stat& info, const FileIdentity& script) {
  return script.known && info.st_dev == script.device && info.st_ino == script.inode;
}

// All of `bytes`, looping on partial writes; false with errno set.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

// Copies what `source` holds to `fd` in pieces of 64 KiB; false with errno set.
bool CopyAll(int fd, ByteSource& source) {
  static constexpr std::size_t kPiece = 64 * 1024;
  std::unique_ptr<char[]> piece(new char[kPiece]);
  for (;;) {
    long n = source.Read(piece.get(), kPiece);
    if (n < 0) {
      errno = static_cast<int>(-n);
      return false;
    }
    if (n == 0) return true;
    if (!WriteAll(fd, std::string_view(piece.get(), static_cast<std::size_t>(n)))) return false;
  }
}

bool Fail(std::string& error, std::string_view why) {
  error.assign(why);
  return false;
}

bool FailWithErrno(std::string& error) { return Fail(error, SystemErrorText(errno)); }

// The kernel's protected-symlink rule: in a sticky, world-writable directory
// a link is followed only when it belongs to the user or to the directory's
// owner, so that nobody can steer the write with a link planted there.
bool MayFollow(const std::string& link, const struct stat& link_info) {
  struct stat directory;
  if (::stat(DirectoryOf(link).c_str(), &directory) != 0) return false;
  bool shared = (directory.st_mode & S_ISVTX) && (directory.st_mode & S_IWOTH);
  return !shared || link_info.st_uid == ::geteuid() || link_info.st_uid == directory.st_uid;
}

bool ReadLink(const std::string& link, std::string& to) {
  to.assign(256, '\0');
  for (;;) {
    ssize_t n = ::readlink(link.c_str(), to.data(), to.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) < to.size()) {
      to.resize(static_cast<std::size_t>(n));
      return true;
    }
    to.resize(to.size() * 2);
  }
}

// Follows the links at the end of `path` to the file they name; `info` is
// that file's when it exists.
bool Resolve(std::string& path, Kind& kind, struct stat& info, std::string& error) {
  for (int links = 0;; ++links) {
    if (::lstat(path.c_str(), &info) != 0) {
      if (errno != ENOENT) return FailWithErrno(error);
      kind = Kind::kMissing;  // a dangling link makes the file it names
      return true;
    }
    if (S_ISDIR(info.st_mode)) return Fail(error, SystemErrorText(EISDIR));
    if (!S_ISLNK(info.st_mode)) {
      kind = S_ISREG(info.st_mode) ? Kind::kRegular : Kind::kSpecial;
      return true;
    }
    if (links == kMaxLinks) return Fail(error, SystemErrorText(ELOOP));
    if (!MayFollow(path, info)) return Fail(error, kSharedLink);
    std::string to;
    if (!ReadLink(path, to)) return FailWithErrno(error);
    path = !to.empty() && to[0] == '/' ? to : DirectoryOf(path) + "/" + to;
  }
}

// Non-blocking while it opens, so that a FIFO with no reader or a socket
// fails at once instead of hanging; never the controlling terminal.
bool WriteInto(const std::string& path, ByteSource& bytes, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return FailWithErrno(error);
  int flags = ::fcntl(fd, F_GETFL);
  bool ok = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0 && CopyAll(fd, bytes);
  int write_errno = errno;
  if (::close(fd) != 0 && ok) return FailWithErrno(error);
  if (!ok) return Fail(error, SystemErrorText(write_errno));
  return true;
}

mode_t CurrentUmask() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// A temporary file of its own, unpredictable name in the target's
// directory (mode 0600 while written), renamed over the target as the only
// step that makes it visible.
bool Replace(const std::string& path, mode_t mode, ByteSource& bytes, std::string& error) {
  std::string temporary = DirectoryOf(path) + "/.qlix-XXXXXX";
  int fd = ::mkstemp(temporary.data());  // O_CREAT|O_EXCL: never follows a link
  if (fd < 0) return FailWithErrno(error);
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);  // nothing is started while it is open; only a courtesy
  bool ok = CopyAll(fd, bytes) && ::fchmod(fd, mode) == 0;
  int failure = ok ? 0 : errno;
  if (::close(fd) != 0 && ok) ok = false, failure = errno;
  if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) ok = false, failure = errno;
  if (ok) return true;
  ::unlink(temporary.c_str());
  return Fail(error, SystemErrorText(failure));
}

}  // namespace

bool WriteOutputFile(const std::string& path, std::string_view bytes, const FileIdentity& script,
                     std::string& error) {
  TextSource source(bytes);
  return WriteOutputFile(path, source, script, error);
}

bool WriteOutputFile(const std::string& path, ByteSource& bytes, const FileIdentity& script,
                     std::string& error) {
  if (path.empty()) return Fail(error, SystemErrorText(ENOENT));
  // What the whole path reaches, magic links of /proc and /dev/fd included.
  struct stat reached;
  if (::stat(path.c_str(), &reached) == 0) {
    if (IsScript(reached, script)) return Fail(error, kIsTheScript);
    // Standard output or error: written through the descriptor, never
    // renamed over (that would unlink the caller's file).
    for (int fd : {STDOUT_FILENO, STDERR_FILENO}) {
      struct stat standard;
      if (::fstat(fd, &standard) != 0 || !SameFile(standard, reached)) continue;
      return CopyAll(fd, bytes) || FailWithErrno(error);
    }
  }
  std::string target = path;
  Kind kind = Kind::kMissing;
  struct stat info;
  if (!Resolve(target, kind, info, error)) return false;
  if (kind == Kind::kSpecial) return WriteInto(target, bytes, error);
  // Only the permission bits of an existing file: never a set-id bit.
  mode_t mode = kind == Kind::kRegular ? info.st_mode & 0777 : 0666 & ~CurrentUmask();
  return Replace(target, mode, bytes, error);
}

bool AppendToOutputFile(const std::string& path, std::string_view bytes, const FileIdentity& script,
                        std::string& error) {
  if (bytes.empty()) return true;
  if (path.empty()) return Fail(error, SystemErrorText(ENOENT));
  struct stat reached;
  if (::stat(path.c_str(), &reached) == 0 && IsScript(reached, script))
    return Fail(error, kIsTheScript);
  std::string target = path;
  Kind kind = Kind::kMissing;
  struct stat info;
  if (!Resolve(target, kind, info, error)) return false;
  // Without blocking, so that a FIFO without a reader cannot hang the run.
  int fd = ::open(target.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return FailWithErrno(error);
  struct stat opened;
  if (::fstat(fd, &opened) == 0 && IsScript(opened, script)) {
    ::close(fd);
    return Fail(error, kIsTheScript);
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  bool ok = WriteAll(fd, bytes);
  int saved = errno;
  if (::close(fd) != 0 && ok) return FailWithErrno(error);
  errno = saved;
  return ok || FailWithErrno(error);
}

std::string CreatedName(std::string_view path) { return std::string(path); }

}  // namespace qlix
