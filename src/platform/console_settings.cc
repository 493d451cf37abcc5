/*
 * Turns environment variables into yes-or-no choices; a variable set to nothing counts as unset.
 */
#include "platform/console_settings.h"

#include <cstdlib>
#include <cstring>

namespace qlix {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool WantsNoColour() { return IsSet("NO_COLOR"); }

bool WantsLineMode(bool has_terminal, bool dumb_keyboard) {
  const char* own = std::getenv("QLIX_ACCESSIBLE");
  // Just the exact text "0" turns line mode off, ahead of ACCESSIBLE and a dumb keyboard.
  if (own && std::strcmp(own, "0") == 0) return false;
  if (IsSet("QLIX_ACCESSIBLE")) return true;
  return has_terminal && (IsSet("ACCESSIBLE") || dumb_keyboard);
}

}  // namespace qlix
