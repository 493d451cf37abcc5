// The text-screen operations that the interpreter drives. All use the
// standard colour of the moment and report no error.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/run_state.h"

namespace qlix {

void ClearScreen(RunState& services);
// Each value is taken modulo 256; a place off the screen is kept as it is.
void MoveCursor(RunState& services, int row, int column);
CursorPlace CursorPosition(RunState& services);
// Writes the text (UTF-8) at the cursor through the output path: CR, LF, BEL
// and TAB act as controls, every other character shows in its cell.
void WriteText(RunState& services, std::string_view text);
void NewLine(RunState& services);
void WriteBlank(RunState& services);
// Unsigned decimal, right-aligned in `width` columns; a longer number is written whole.
void WriteNumber(RunState& services, uint64_t value, int width);
void ClearRegion(RunState& services, int row1, int column1, int row2, int column2);
void DrawBox(RunState& services, int row1, int column1, int row2, int column2, bool double_lines);
void ShowCursor(RunState& services);
void HideCursor(RunState& services);
void SelectOutputPath(RunState& services, OutputPath path);
void ResetColours(RunState& services);
void Bell(RunState& services);
// Brings the console up to date with the screen.
void ShowScreen(RunState& services);

// Writes text through the output path as WriteText does, but the text is
// not handed to EchoText: a console without a screen of its own (plain text)
// gets it once, when it is first written, not again on every redraw.
void RedrawText(RunState& services, std::string_view text);

}  // namespace qlix
