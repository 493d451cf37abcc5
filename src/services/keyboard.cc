/*
 * Turns a deadline into one console key wait.
 */
#include "services/keyboard.h"

#include "services/screen_services.h"

namespace qlix {

KeyCode WaitForKey(RunState& s, Deadline deadline) {
  ShowScreen(s);
  // Time spent drawing counts too.
  return s.console.ReadKey(deadline.RemainingMs(s.console.NowMs()));
}

}  // namespace qlix
