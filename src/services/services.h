// The state that the screen, keyboard and prompt-list services own for the
// whole run. A test makes a fresh one per script.
#pragma once

#include <cstdint>

#include "platform/console.h"
#include "services/prompt_list.h"
#include "vocabulary/screen.h"

namespace qlix {

enum class OutputPath { kDirect, kBios, kDos };

// A first-in, first-out queue of key codes served before the keyboard.
class KeyQueue {
 public:
  bool Empty() const { return count_ == 0; }
  // A push onto a full queue is dropped; the menu never holds more than two.
  void Push(uint16_t code) {
    if (count_ == kCapacity) return;
    codes_[(head_ + count_++) % kCapacity] = code;
  }
  uint16_t Pop() {
    uint16_t code = codes_[head_];
    head_ = (head_ + 1) % kCapacity;
    --count_;
    return code;
  }
  void Clear() { count_ = 0; }

 private:
  static constexpr int kCapacity = 16;
  uint16_t codes_[kCapacity] = {};
  int head_ = 0;
  int count_ = 0;
};

struct Services {
  explicit Services(Console& device) : console(device) {}

  Console& console;                // shows the screen, gives the keys
  Screen screen;                   // what the screen holds
  uint8_t standard_colour = 0x07;  // attribute of all writing, clearing and boxes
  uint8_t enhanced_colour = 0x70;  // attribute of the highlighted prompt
  OutputPath output_path = OutputPath::kDirect;
  KeyQueue key_queue;            // codes that read key serves before the keyboard
  uint16_t last_key = 0;         // code of the last key read
  bool last_key_queued = false;  // whether that key came from the queue
  PromptList prompts;            // the menu's prompts in definition order
  int timeout_seconds = 0;       // how long a menu waits for its first key; 0: for ever
  int64_t key_deadline_ms = -1;  // on the console's clock: when the wait ends; -1: never
};

}  // namespace qlix
