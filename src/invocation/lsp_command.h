// qlix --lsp: the language server on standard input and output, until the
// client's exit.
#pragma once

#include "vocabulary/code_page.h"

namespace qlix {

// 0 when the client asked for a shutdown before its exit, else 1 (the end
// of standard input counts as an exit without one).
[[gnu::cold]] int RunLanguageServer(const CodePageTable& code_page);

}  // namespace qlix
