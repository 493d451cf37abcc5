#include "invocation/test_keys.h"

#include "platform/system/keys_file.h"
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
  switch (ReadKeysLine(file, kLongestKeysLine + kByteOrderMark.size(), line, out.taken, error)) {
    case KeysLineRead::kFailed:
      message = "qlix: QLIX_KEYS_FILE: cannot read " + name + ": " + error + "\n";
      return false;
    case KeysLineRead::kTooLong:
      message = "qlix: QLIX_KEYS_FILE " + name + ", line 1: longer than " +
                std::to_string(kLongestKeysLine) + " bytes\n";
      return false;
    case KeysLineRead::kRead: break;
  }
  // Notepad and PowerShell start a UTF-8 file with a byte-order mark.
  std::string_view bytes = line;
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  if (bytes.size() > kLongestKeysLine) {
    message = "qlix: QLIX_KEYS_FILE " + name + ", line 1: longer than " +
              std::to_string(kLongestKeysLine) + " bytes\n";
    return false;
  }
  out.active = true;
  out.file = file;
  // A batch file's ECHO writes its machine's code page: read as a script line is.
  return Parse(TextOfBytes(bytes, code_page), "QLIX_KEYS_FILE " + name + ", line 1", out, message);
}

bool TakeFirstLine(const TestKeys& keys, const FileIdentity& script, std::string& error) {
  if (keys.file.empty()) return true;
  return DropKeysLine(keys.file, keys.taken, script, error);
}

}  // namespace qlix
