// What a script sets for its menu, held by the interpreter and handed to the
// menu when it runs.
#pragma once

#include <cstdint>

#include "vocabulary/deadline.h"

namespace qlix {

struct MenuSettings {
  int16_t first_choice = 1;  // SET DEFAULT TO: the entry highlighted first
  int timeout_seconds = 0;   // SET TIMEOUT TO: how long the first key is waited for; 0: for ever

  // A countdown of the full timeout from `now_ms`; none when it is off.
  Deadline CountdownFrom(int64_t now_ms) const {
    return timeout_seconds > 0 ? Deadline::After(now_ms, int64_t{timeout_seconds} * 1000)
                               : Deadline::Never();
  }
};

}  // namespace qlix
