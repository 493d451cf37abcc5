// The keys of one menu while it runs: the queue through which the selection
// loop hands keys to the light bar, the last key read, and the countdown.
// Owned by the selection loop; nothing of it outlives the menu.
#pragma once

#include <cstdint>

#include "services/run_state.h"
#include "vocabulary/deadline.h"
#include "vocabulary/key_codes.h"

namespace qlix {

// A first-in, first-out queue of key codes served before the keyboard.
class KeyQueue {
 public:
  bool Empty() const { return count_ == 0; }
  // A push onto a full queue is dropped; the menu never holds more than two.
  void Push(KeyCode code) {
    if (count_ == kCapacity) return;
    codes_[(head_ + count_++) % kCapacity] = code;
  }
  KeyCode Pop() {
    KeyCode code = codes_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return code;
  }

 private:
  static constexpr int kCapacity = 16;
  KeyCode codes_[kCapacity] = {};
  int head_ = 0;
  int count_ = 0;
};

class MenuDisplay;

struct MenuKeys {
  KeyQueue queue;                         // served before the keyboard
  KeyCode last = 0;                       // the last key read
  bool last_queued = false;               // whether it came from the queue
  Deadline deadline = Deadline::Never();  // while the countdown runs: when it ends
  MenuDisplay* display = nullptr;         // the countdown's and the messages' drawing
};

// The oldest queued code, else the next key press (the screen is shown
// first); the code becomes the last key. While the countdown runs, waits no
// longer than its deadline and gives key::kNone when that passed first;
// either way the countdown then stops, unless what came was key::kContinued.
// A countdown on the screen is drawn as each second passes, shows 0 when the
// time is up, and gives its cells back before the first key takes effect.
KeyCode ReadMenuKey(RunState& services, MenuKeys& keys);

}  // namespace qlix
