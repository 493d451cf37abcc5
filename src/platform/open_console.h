// Picks the console for this process: the terminal when there is one,
// otherwise plain text on standard output.
#pragma once

#include <memory>

#include "platform/console.h"

namespace qlix {

std::unique_ptr<Console> OpenConsole();

}  // namespace qlix
