// The text-screen operations that the interpreter drives. All use the
// standard colour of the moment and report no error.
#pragma once

#include <cstdint>
#include <string_view>

#include "services/services.h"

namespace qlix {

void ClearScreen(Services& services);
// Each value is taken modulo 256; a place off the screen is kept as it is.
void MoveCursor(Services& services, int row, int column);
CursorPlace CursorPosition(Services& services);
// Writes the text (UTF-8) at the cursor through the output path: CR, LF, BEL
// and TAB act as controls, every other character shows in its cell.
void WriteText(Services& services, std::string_view text);
void NewLine(Services& services);
void WriteBlank(Services& services);
// Unsigned decimal, right-aligned in `width` columns; a longer number is written whole.
void WriteNumber(Services& services, uint64_t value, int width);
void ClearRegion(Services& services, int row1, int column1, int row2, int column2);
void DrawBox(Services& services, int row1, int column1, int row2, int column2, bool double_lines);
void ShowCursor(Services& services);
void HideCursor(Services& services);
void SelectOutputPath(Services& services, OutputPath path);
void ResetColours(Services& services);
void Bell(Services& services);
// Brings the console up to date with the screen.
void ShowScreen(Services& services);

// Writes text through the output path as WriteText does, but the text is
// not handed to EchoText: a console without a screen of its own (plain text)
// gets it once, when it is first written, not again on every redraw.
void RedrawText(Services& services, std::string_view text);

}  // namespace qlix
