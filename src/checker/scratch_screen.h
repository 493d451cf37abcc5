// A screen in memory that the checker runs a script's screen statements on,
// so that what a write shows (where it wraps, whether it scrolls, what a
// place off the screen does) is what the screen services' own write does.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/console.h"
#include "services/services.h"

namespace qlix {

// Where the characters of one write went.
struct WriteTrace {
  CursorPlace start;      // the cursor before the write
  int lost = 0;           // characters put off the screen before the first that shows
  int first_shown = -1;   // the first character that shows, -1 when none does
  CursorPlace first_place;
  int wrapped = -1;       // the first character put on a later row than the first shown, or -1
  CursorPlace wrap_place;
  uint64_t scrolls = 0;   // rows the screen scrolled up
  int length = 0;
  bool StartsOnScreen() const { return Screen::OnScreen(start.row, start.column); }
};

class ScratchScreen {
 public:
  ScratchScreen() : services_(console_) {}
  ScratchScreen(const ScratchScreen&) = delete;
  ScratchScreen& operator=(const ScratchScreen&) = delete;

  Services& services() { return services_; }
  // Writes `text` at the cursor as a run writes it, and tells where it went.
  WriteTrace Write(std::string_view text);

 private:
  // Shows nothing and gives Esc at once; its standard output is its screen,
  // as a terminal's is.
  class NullConsole : public Console {
   public:
    void Show(const Screen&) override {}
    void WriteStandardOutput(std::string_view) override {}
    bool StandardOutputIsScreen() const override { return true; }
    void Bell() override {}
    uint16_t ReadKey(int) override;
  };

  NullConsole console_;
  Services services_;
};

}  // namespace qlix
