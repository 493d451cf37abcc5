#include "invocation/command_tail.h"

namespace qlix {

// POSIX passes words, not a command line: they are joined by single blanks.
void GetCommandTail(int argc, const char* const* argv, Argument& out) {
  BuildArgument(argc, argv, out);
}

}  // namespace qlix
