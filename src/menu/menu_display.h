// What a menu shows besides its entries while it runs: the countdown of its
// timeout and the message of the highlighted entry. Both are drawn into the
// screen's cells over what the screen held when the menu started, which is
// kept so that their cells show it again when they go; on the DOS output
// path (to standard output) each is written once instead, when due.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "menu/menu_settings.h"
#include "services/run_state.h"

namespace qlix {

// The countdown's text: its first # becomes the seconds, right-aligned in the
// width of the timeout's number, so that the text keeps its length.
std::string CountdownText(std::string_view text, int seconds_left, int timeout_seconds);

class MenuDisplay {
 public:
  // Made when the menu starts, before its first highlight.
  MenuDisplay(RunState& services, const MenuSettings& settings);

  // Whether a countdown shows while the timeout runs.
  bool HasCountdown() const { return settings_.countdown.set && settings_.timeout_seconds > 0; }
  // The countdown's text with `seconds_left` in place of its first #.
  void ShowCountdown(RunState& services, int seconds_left);
  // The countdown's cells show what they showed when the menu started.
  void EndCountdown(RunState& services);
  // The highlight moved to the entry `number`: the last message's cells show
  // what they showed at the start, the entries are drawn again, then that
  // entry's message, if it has one.
  void Highlighted(RunState& services, int16_t number);

 private:
  bool ToStandardOutput(const RunState& services) const;
  // Draws `text` into the cells from the place on, wrapping as a write does
  // but never scrolling; with `restore`, the kept cells under it come back.
  void LayCells(RunState& services, const PlacedText& placed, std::string_view text, bool restore);
  // Writes `text` at the place through the output path, the cursor kept.
  void WriteAtPlace(RunState& services, const PlacedText& placed, std::string_view text);

  const MenuSettings& settings_;
  std::unique_ptr<Screen> at_start_;  // kept only when there is something to restore
  int16_t message_shown_ = 0;         // the entry whose message is drawn, or 0
  int countdown_shown_ = -1;          // the seconds drawn, or -1
  std::string countdown_text_;        // as last drawn, whose cells are given back
};

}  // namespace qlix
