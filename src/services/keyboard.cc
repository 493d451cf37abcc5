/*
 * Works out the timeout after drawing, so drawing time counts against the deadline.
 */
#include "services/keyboard.h"

#include "services/screen_services.h"

namespace qlix {

KeyCode ReadKey(Services& s, Deadline deadline) {
  Flush(s);
  return s.console.ReadKey(deadline.RemainingMs(s.console.NowMs()));
}

}  // namespace qlix
