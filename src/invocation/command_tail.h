// The program's command tail as one argument: everything after the
// program's name, leading blanks and tabs removed.
#pragma once

#include "invocation/run.h"

namespace qlix {

void GetCommandTail(int argc, const char* const* argv, Argument& out);

}  // namespace qlix
