#include "invocation/test_keys.h"

#include <memory>

#include "platform/system/keys_file.h"
#include "platform/system/output_file.h"
#include "platform/system/process.h"
#include "vocabulary/text.h"
#include "vocabulary/text_conversion.h"

namespace qlix {
namespace {

// The longest first line of a keys file: a run's keys, not a file's worth.
constexpr std::size_t kLongestKeysLine = 4096;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool Parse(const std::string& text, std::string_view source, TestKeys& out, std::string& message) {
  std::string unknown;
  if (ParseKeyScript(text, out.items, unknown)) return true;
  message = "qlix: " + std::string(source) + ": unknown key '" + EscapedControls(unknown) + "'\n";
  return false;
}

// The first line of the keys file, without its line end, read a piece at a
// time and never past `most` bytes (a longer line comes back longer than
// `most`, cut); `taken` is what the line takes of the file with its line end.
bool ReadFirstLine(ByteSource& file, std::size_t most, std::string& line, uint64_t& taken,
                   std::string& error) {
  line.clear();
  char piece[512];
  for (;;) {
    long n = file.Read(piece, sizeof(piece));
    if (n < 0) {
      error = SystemErrorText(static_cast<int>(-n));
      return false;
    }
    std::string_view got(piece, static_cast<std::size_t>(n));
    std::size_t end = got.find('\n');
    line.append(got.substr(0, end));
    if (end != std::string_view::npos || n == 0) {
      taken = line.size() + (end != std::string_view::npos ? 1 : 0);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      return true;
    }
    if (line.size() > most + 1) return true;  // room for a CR before the LF
  }
}

}  // namespace

bool ReadTestKeys(TestKeys& out, const CodePageTable& code_page, std::string& message) {
  std::string keys = EnvironmentText("QLIX_KEYS");
  if (!keys.empty()) {
    out.active = true;
    return Parse(keys, "QLIX_KEYS", out, message);
  }
  std::string file = EnvironmentText("QLIX_KEYS_FILE");
  if (file.empty()) return true;
  const std::string name = EscapedControls(file);
  std::string line, error;
  std::unique_ptr<ByteSource> source = OpenKeysFile(file, 0, error);
  if (!source ||
      !ReadFirstLine(*source, kLongestKeysLine + kByteOrderMark.size(), line, out.taken, error)) {
    message = "qlix: QLIX_KEYS_FILE: cannot read " + name + ": " + error + "\n";
    return false;
  }
  // Notepad and PowerShell start a UTF-8 file with a byte-order mark.
  std::string_view bytes = line;
  const bool utf8_file = bytes.starts_with(kByteOrderMark);
  if (utf8_file) bytes.remove_prefix(kByteOrderMark.size());
  if (bytes.size() > kLongestKeysLine) {
    message = "qlix: QLIX_KEYS_FILE " + name + ", line 1: longer than " +
              std::to_string(kLongestKeysLine) + " bytes\n";
    return false;
  }
  out.active = true;
  out.file = file;
  // A batch file's ECHO writes its machine's code page: read as a script line is.
  return Parse(TextOfBytes(bytes, code_page, utf8_file), "QLIX_KEYS_FILE " + name + ", line 1", out,
               message);
}

// The rest of the file is copied byte for byte, in pieces, by the rules of
// the files Qlix writes (through a temporary file of its folder, never the
// script).
bool TakeFirstLine(const TestKeys& keys, const FileIdentity& script, std::string& error) {
  if (keys.file.empty()) return true;
  std::unique_ptr<ByteSource> rest = OpenKeysFile(keys.file, keys.taken, error);
  return rest && WriteOutputFile(keys.file, *rest, script, error);
}

}  // namespace qlix
