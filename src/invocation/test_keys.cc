/*
 * Gets a run's scripted keys from the environment and later cuts the used line out of the keys
 * file. ReadTestKeys keeps the file's name and the text after its first line; TakeFirstLine writes
 * that text back, so it must follow a successful read.
 */
#include "invocation/test_keys.h"

#include <fstream>
#include <iterator>

#include "platform/system/output_file.h"
#include "platform/system/process.h"

namespace qlix {
namespace {

bool Parse(const std::string& text, TestKeys& out, std::string& message) {
  std::string unknown;
  if (ParseKeyScript(text, out.items, unknown)) return true;
  message = "qlix: QLIX_KEYS: unknown key '" + unknown + "'\n";
  return false;
}

}  // namespace

bool ReadTestKeys(TestKeys& out, std::string& message) {
  std::string keys = EnvironmentText("QLIX_KEYS");
  if (!keys.empty()) {
    out.active = true;
    return Parse(keys, out, message);
  }
  std::string file = EnvironmentText("QLIX_KEYS_FILE");
  if (file.empty()) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    message = "qlix: QLIX_KEYS_FILE: cannot read " + file + "\n";
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  out.active = true;
  out.file = file;
  std::size_t end = text.find('\n');
  std::string first = text.substr(0, end);
  if (!first.empty() && first.back() == '\r') first.pop_back();
  // A file holding "a\r\nb\n" gives the items "a" and the rest "b\n"; without a line feed the rest
  // is empty.
  out.rest = end == std::string::npos ? std::string() : text.substr(end + 1);
  return Parse(first, out, message);
}

bool TakeFirstLine(const TestKeys& keys, const FileIdentity& script, std::string& error) {
  // Keys from QLIX_KEYS leave `file` empty: nothing to rewrite, which counts as success.
  if (keys.file.empty()) return true;
  return WriteOutputFile(keys.file, keys.rest, script, error);
}

}  // namespace qlix
