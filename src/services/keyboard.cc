#include "services/keyboard.h"

#include "services/screen_services.h"

namespace qlix {

uint16_t ReadKey(Services& s) {
  if (!s.key_queue.Empty()) {
    s.last_key = s.key_queue.Pop();
    s.last_key_queued = true;
  } else {
    Flush(s);
    s.last_key = s.console.ReadKey();
    s.last_key_queued = false;
  }
  return s.last_key;
}

}  // namespace qlix
