// Key input: the key queue is served before the keyboard.
#pragma once

#include <cstdint>

#include "services/services.h"

namespace qlix {

// The oldest queued code, else the next key press (the screen is shown
// first); the code becomes the last key.
uint16_t ReadKey(Services& services);
inline uint16_t LastKey(const Services& services) { return services.last_key; }
inline void PushKey(Services& services, uint16_t code) { services.key_queue.Push(code); }

}  // namespace qlix
