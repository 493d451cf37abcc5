// What a script sets for its menu, held by the interpreter and handed to the
// menu when it runs.
#pragma once

#include <cstdint>

namespace qlix {

struct MenuSettings {
  int16_t first_choice = 1;  // SET DEFAULT TO: the entry highlighted first
  int timeout_seconds = 0;   // SET TIMEOUT TO: how long the first key is waited for; 0: for ever
};

}  // namespace qlix
