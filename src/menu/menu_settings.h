// What a script sets for its menu, held by the interpreter and handed to the
// menu when it runs.
#pragma once

#include <cstdint>

#include "services/prompt_list.h"
#include "vocabulary/deadline.h"

namespace qlix {

// The longest timeout: more than a day counts as a day.
inline constexpr int32_t kLongestTimeoutSeconds = 86400;

struct MenuSettings {
  PlacedText countdown;            // @ r,c COUNTDOWN: shown while a timeout runs
  uint64_t countdown_scrolls = 0;  // the screen's scrolls when the countdown was placed
  int32_t default_entry = 1;       // SET DEFAULT TO, as written: the entry highlighted first
  int timeout_seconds = 0;  // SET TIMEOUT TO: how long the first key is waited for; 0: for ever

  // The entry a menu of `count` entries highlights first: the default when
  // it names one of them, else the first. The one rule for every menu and
  // for the checker.
  int16_t FirstChoice(int count) const {
    return default_entry >= 1 && default_entry <= count ? static_cast<int16_t>(default_entry) : 1;
  }

  // The settings with the timeout multiplied by `factor` (0 turns it off),
  // a day at the most.
  MenuSettings Scaled(int factor) const {
    MenuSettings scaled = *this;
    int64_t seconds = int64_t{timeout_seconds} * factor;
    scaled.timeout_seconds =
        static_cast<int>(seconds > kLongestTimeoutSeconds ? kLongestTimeoutSeconds : seconds);
    return scaled;
  }

  // The settings with a running timeout made at least `seconds` long.
  MenuSettings AtLeast(int seconds) const {
    MenuSettings floored = *this;
    if (timeout_seconds > 0 && timeout_seconds < seconds) floored.timeout_seconds = seconds;
    return floored;
  }

  // A countdown of the full timeout from `now_ms`; none when it is off.
  Deadline CountdownFrom(int64_t now_ms) const {
    return timeout_seconds > 0 ? Deadline::After(now_ms, int64_t{timeout_seconds} * 1000)
                               : Deadline::Never();
  }
};

}  // namespace qlix
