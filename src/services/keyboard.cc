#include "services/keyboard.h"

#include "services/screen_services.h"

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
    s.key_deadline_ms = -1;  // the first key stops the countdown; so does its end
  }
  return s.last_key;
}

}  // namespace qlix
