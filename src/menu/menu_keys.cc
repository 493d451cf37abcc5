#include "menu/menu_keys.h"

#include "menu/menu_display.h"
#include "services/keyboard.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// Waits for a key while the countdown shows the whole seconds left, rounded
// up: each wait ends when the number shown changes.
KeyCode ReadCountingDown(RunState& s, MenuKeys& keys) {
  for (;;) {
    int64_t now = s.console.NowMs();
    int left = keys.deadline.RemainingMs(now);
    int seconds = (left + 999) / 1000;
    keys.display->ShowCountdown(s, seconds);
    if (left == 0) {
      keys.deadline = Deadline::Never();
      return key::kNone;
    }
    KeyCode key = WaitForKey(s, Deadline::After(now, left - (seconds - 1) * 1000));
    if (key == key::kNone) continue;
    if (key == key::kContinued) return key;  // the loop starts the countdown again
    keys.display->EndCountdown(s);
    keys.deadline = Deadline::Never();
    return key;
  }
}

}  // namespace

KeyCode ReadMenuKey(RunState& s, MenuKeys& keys) {
  if (!keys.queue.Empty()) {
    keys.last = keys.queue.Pop();
    keys.last_queued = true;
    return keys.last;
  }
  keys.last_queued = false;
  if (keys.display && keys.display->HasCountdown() && !keys.deadline.IsNever()) {
    keys.last = ReadCountingDown(s, keys);
    return keys.last;
  }
  keys.last = WaitForKey(s, keys.deadline);
  // The first key stops the countdown, and so does its end; a continue after
  // a stop is no key and leaves it to the loop.
  if (keys.last != key::kContinued) keys.deadline = Deadline::Never();
  return keys.last;
}

}  // namespace qlix
