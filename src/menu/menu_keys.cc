#include "menu/menu_keys.h"

#include "services/keyboard.h"
#include "vocabulary/key_codes.h"

namespace qlix {

uint16_t ReadMenuKey(Services& s, MenuKeys& keys) {
  if (!keys.queue.Empty()) {
    keys.last = keys.queue.Pop();
    keys.last_queued = true;
    return keys.last;
  }
  keys.last = ReadKey(s, keys.deadline);
  keys.last_queued = false;
  // The first key stops the countdown, and so does its end; a continue after
  // a stop is no key and leaves it to the loop.
  if (keys.last != key::kContinued) keys.deadline = Deadline::Never();
  return keys.last;
}

}  // namespace qlix
