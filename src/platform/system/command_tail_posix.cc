#include "platform/system/command_tail.h"
#include "vocabulary/text.h"

namespace qlix {

// POSIX passes words, not a command line: they are joined by single blanks.
void GetCommandTail(int argc, const char* const* argv, std::string& out) {
  BuildArgument(argc, argv, out);
}

void BuildArgument(int argc, const char* const* argv, std::string& out) {
  std::string tail;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) tail += ' ';
    tail += argv[i];
  }
  out.assign(TrimLeft(tail));
}

std::vector<std::string> GetCommandWords(int argc, const char* const* argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

}  // namespace qlix
