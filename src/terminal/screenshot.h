// The screen model as a picture for docs and tests: plain text, an SVG
// image, or text with the terminal's colour sequences. Pure: bytes out.
#pragma once

#include <string>
#include <string_view>

#include "vocabulary/screen.h"

namespace qlix {

enum class ScreenshotFormat {
  kText,  // 25 lines of UTF-8, trailing blanks cut
  kSvg,   // each cell in its colours, box drawing as lines
  kAnsi,  // UTF-8 with SGR colours: `cat` shows it on a terminal
};

// By the file name's ending in any case: .txt, .svg, anything else ANSI.
ScreenshotFormat ScreenshotFormatFor(std::string_view path);
[[gnu::cold]] std::string RenderScreenshot(const Screen& screen, ScreenshotFormat format);

}  // namespace qlix
