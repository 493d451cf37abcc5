// The --check command: each named file found as a script is found, checked,
// and its findings written in the compilers' file:line: form.
#pragma once

#include <string>
#include <vector>

#include "checker/checker.h"
#include "invocation/check_report.h"
#include "invocation/text_streams.h"
#include "platform/system/file_system.h"
#include "vocabulary/code_page.h"

namespace qlix {

// The findings of each file on standard output in `format`, each as it is
// found, and a summary line per file with findings on standard error
// (nothing at all when `quiet`). Returns 0 when nothing but notes was found,
// 1 for errors or warnings, 2 when a file could not be read. Lines that are
// not UTF-8 are read in `code_page`.
struct CheckSettings {
  bool quiet = false;
  CheckFormat format = CheckFormat::kGcc;
  // Findings below this severity are neither shown nor counted.
  Finding::Severity least = Finding::Severity::kNote;
  // A file with no line of PROC alone (blanks and case aside) is skipped
  // silently: a hook may hand over every shell and batch file there is.
  bool menus_only = false;
};
[[gnu::cold]] int RunCheckCommand(const std::vector<std::string>& names,
                                  const CheckSettings& settings, FileSystem& files,
                                  TextStreams& streams,
                                  const CodePageTable& code_page = Cp437Page());

// QLIX_CHECK=FILE: the script a run was handed is checked instead of run.
// Its errors and warnings are added to FILE in the gcc form, the script
// named as it was given and, where the system tells it, the script that
// called qlix ("/dev/stdin (from ./pick.sh)"); a clean script adds nothing.
// Nothing shows and no key is read. Gives 255, the status of a cancel, so
// that the calling script takes its safe branch; a file that cannot be
// written says so on standard error.
[[gnu::cold]] int CheckInsteadOfRunning(ByteSource& script, std::string_view argument,
                                        const std::string& findings_path, TextStreams& streams,
                                        const CodePageTable& code_page);

// qlix --explain: with an id, what that finding means; without, every code
// with its severity and form. 0, or 2 for an id that names no code.
[[gnu::cold]] int RunExplain(const std::vector<std::string>& ids, TextStreams& streams);

}  // namespace qlix
