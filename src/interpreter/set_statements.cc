/*
 * Handlers for the SET statements: each stores one value in the shared Services or MenuSettings,
 * or calls a screen service, and returns a default Outcome.
 */
#include <algorithm>

#include "interpreter/interpreter.h"
#include "services/screen_services.h"

namespace qlix {
namespace {

constexpr int32_t kLongestTimeoutSeconds = 86400;

}  // namespace

Outcome SetStandardColour(Services& s, uint8_t colour) {
  s.standard_colour = colour;
  return Outcome{};
}

Outcome SetEnhancedColour(Services& s, uint8_t colour) {
  s.enhanced_colour = colour;
  return Outcome{};
}

Outcome SetCursorShown(Services& s, bool shown) {
  if (shown) {
    ShowCursor(s);
  } else {
    HideCursor(s);
  }
  return Outcome{};
}

Outcome SetOutput(Services& s, OutputPath path) {
  SelectOutputPath(s, path);
  return Outcome{};
}

Outcome SetTimeout(MenuSettings& menu, int32_t seconds) {
  // Zero and negative values both become 0, and longer times are cut to the limit: -5 gives 0,
  // 90000 gives 86400.
  menu.timeout_seconds = seconds <= 0 ? 0 : std::min(seconds, kLongestTimeoutSeconds);
  return Outcome{};
}

Outcome SetDefault(MenuSettings& menu, int32_t entry) {
  menu.default_entry = entry;
  return Outcome{};
}

}  // namespace qlix
