// The command-line options. They are understood only where the command tail
// names no script: the lookup runs first, so a file named like an option is
// still run as a script.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "invocation/text_streams.h"
#include "platform/system/file_system.h"
#include "vocabulary/code_page.h"

namespace qlix {

// The option that `words` (the command's words after its name) give, run,
// its text written on `streams`: its exit status, or nothing when the words
// are no option, so that the not-found message is due.
[[gnu::cold]] std::optional<int> RunOption(const std::vector<std::string>& words, FileSystem& files,
                                           TextStreams& streams,
                                           const CodePageTable& code_page = Cp437Page());

// Written on standard error after the not-found message when the command
// tail is empty.
inline constexpr std::string_view kUsageLine = "usage: qlix SCRIPT (qlix --help for more)\n";

}  // namespace qlix
