// Picks the console for this process: the terminal when there is one,
// otherwise plain text on standard output, with keys from standard input
// unless the script itself comes from there (then the keyboard has ended).
#pragma once

#include <memory>

#include "platform/console.h"

namespace qlix {

std::unique_ptr<Console> OpenConsole(bool script_is_standard_input);

}  // namespace qlix
