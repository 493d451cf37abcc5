#include <csignal>

#include "platform/process.h"

namespace qlix {

// A closed standard output must not end the run: write errors are handled where they happen.
void PrepareProcess() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace qlix
