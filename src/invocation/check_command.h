// The --check command: each named file found as a script is found, checked,
// and its findings written in the compilers' file:line: form.
#pragma once

#include <string>
#include <vector>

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
[[gnu::cold]] int RunCheckCommand(const std::vector<std::string>& names, bool quiet,
                                  CheckFormat format, FileSystem& files, TextStreams& streams,
                                  const CodePageTable& code_page = Cp437Page());

}  // namespace qlix
