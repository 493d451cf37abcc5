// The console on the Windows console: the model is written as cells over 80x25
// cells of the console window (in a taller window, the 25 rows that end at
// the cursor's row, until a clear), keys come from its input events.
#pragma once

#include <windows.h>

#include <array>
#include <memory>

#include "platform/system/output_buffer.h"
#include "services/console.h"
#include "terminal/device_map.h"
#include "terminal/shown_cells.h"

namespace qlix {

class WindowsConsole : public Console {
 public:
  // Null when the process has no console. Without colour (NO_COLOR) each
  // cell shows in its look: the console's default colours, bright, or the
  // two swapped for reverse.
  // Standard output gets its text in `code_page`, that of the scripts.
  static std::unique_ptr<WindowsConsole> Open(bool without_colour, const CodePageTable& code_page);
  ~WindowsConsole() override;

  void Show(const Screen& screen) override;
  void WriteStandardOutput(std::string_view bytes) override;
  bool StandardOutputIsScreen() const override { return stdout_is_console_; }
  void Bell() override;
  KeyCode ReadKey(int timeout_ms) override;
  CursorPlace FoundCursor() override { return found_; }
  void Finish() override;

 private:
  WindowsConsole(HANDLE input, HANDLE output);
  void ReadWindow();
  // The model's top row kept within the window, 25 rows above its bottom at most.
  SHORT ClampedTop(int top) const;
  void ShowClear(uint8_t attribute);
  void ShowScroll(int rows);
  void ShowCells(const Screen& screen);
  void ShowCursor(const Screen& screen);
  // The key code of a key event, or 0 for a key that gives none (Shift alone).
  static KeyCode CodeOfKey(const KEY_EVENT_RECORD& event);
  // Whether the wide character whose left half is at (row, left) shows whole.
  bool ShowsWhole(const Screen& screen, int row, int left);
  // Where a model cell shows in the console's buffer; false when it does not.
  bool Place(int row, int column, COORD& at) const;
  // The attribute a cell is shown in: its own, or without colour its look.
  WORD ShownAttribute(int row, int column, uint8_t attribute) const;

  HANDLE input_;
  HANDLE output_;
  CONSOLE_CURSOR_INFO cursor_info_{};
  SMALL_RECT window_{};  // the visible window within the screen buffer
  SHORT top_ = 0;        // the buffer row of the model's row 0
  CursorPlace found_;
  ShownCells shown_;
  bool cursor_visible_ = true;
  bool stdout_is_console_ = false;
  bool ended_ = false;
  bool finished_ = false;
  KeyCode repeat_key_ = 0;
  KeyCode high_surrogate_ = 0;  // the first half of a character beyond U+FFFF
  int repeats_left_ = 0;
  Screen shown_screen_;  // the last screen shown, drawn again after a resize
  bool has_shown_ = false;
  bool without_colour_ = false;
  DeviceMap map_;  // the screen fitted to a window smaller than it
  OutputBuffer stdout_{1};
};

}  // namespace qlix
