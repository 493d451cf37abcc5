// Key input: the key queue is served before the keyboard.
#pragma once

#include <cstdint>

#include "services/services.h"

namespace qlix {

// The oldest queued code, else the next key press (the screen is shown
// first); the code becomes the last key. While a deadline is set, waits no
// longer than to it and gives key::kNone when it passed first; either way
// the deadline is then gone, unless what came was key::kContinued.
uint16_t ReadKey(Services& services);
inline uint16_t LastKey(const Services& services) { return services.last_key; }
inline void PushKey(Services& services, uint16_t code) { services.key_queue.Push(code); }

}  // namespace qlix
