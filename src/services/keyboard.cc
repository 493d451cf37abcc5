#include "services/keyboard.h"

#include "services/screen_services.h"
#include "vocabulary/key_codes.h"

namespace qlix {

uint16_t ReadKey(Services& s) {
  if (!s.key_queue.Empty()) {
    s.last_key = s.key_queue.Pop();
    s.last_key_queued = true;
  } else {
    Flush(s);
    int timeout_ms = -1;
    if (s.key_deadline_ms >= 0) {
      int64_t left = s.key_deadline_ms - s.console.NowMs();
      timeout_ms = left > 0 ? static_cast<int>(left) : 0;
    }
    s.last_key = s.console.ReadKey(timeout_ms);
    s.last_key_queued = false;
    // The first key stops the countdown, and so does its end; a continue
    // after a stop is no key and leaves it to the menu.
    if (s.last_key != key::kContinued) s.key_deadline_ms = -1;
  }
  return s.last_key;
}

}  // namespace qlix
