// The keys of a run that a test drives: QLIX_KEYS, or for a script that runs
// Qlix several times the first line of the file QLIX_KEYS_FILE, which the
// run takes out of the file when it reads its first key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "terminal/key_script.h"
#include "vocabulary/byte_source.h"
#include "vocabulary/code_page.h"

namespace qlix {

struct TestKeys {
  bool active = false;  // keys come from the items, not the keyboard
  std::vector<ScriptedItem> items;
  std::string file;    // QLIX_KEYS_FILE, when the items come from it
  uint64_t taken = 0;  // the bytes of the file that its first line takes, line end included
};

// Reads the environment; false, with the one-line message, when the run must
// end before anything is drawn (an unknown item, a keys file that cannot be
// read, is no regular file or has a first line over 4096 bytes). QLIX_KEYS
// wins when both are set. A keys file's line is read as a script's line is:
// UTF-8 when it is, else in `code_page`.
bool ReadTestKeys(TestKeys& out, const CodePageTable& code_page, std::string& message);
// Takes the first line out of the keys file, as the screenshot is written
// (never into the script); false with the reason when it cannot.
bool TakeFirstLine(const TestKeys& keys, const FileIdentity& script, std::string& error);

}  // namespace qlix
