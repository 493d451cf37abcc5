// Keys written as text, for runs that a test drives (QLIX_KEYS): key names,
// single characters, quoted texts and waits, each turned into the bytes a
// terminal sends for it. Pure: text in, items out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qlix {

struct ScriptedItem {
  std::string bytes;     // what a terminal sends for the key (UTF-8 for a character)
  int64_t wait_ms = -1;  // for a Wait item: how long the clock moves; -1 for a key
  std::string shot;      // for a Shot item: the file the screenshot goes to
  bool IsWait() const { return wait_ms >= 0; }
  bool IsShot() const { return !shot.empty(); }
};

// The items of `text`, separated by runs of blanks or tabs: the key names
// Up Down Left Right Home End PgUp PgDn Ins Del Enter Esc Tab Space Backspace
// F1-F12 and Ctrl-A to Ctrl-Z in any case, a single character as itself,
// "text" for several characters ("" inside for a quote), Wait N (seconds,
// whole or with a '.') and Shot NAME (a screenshot of that moment; NAME
// quoted when it holds blanks). False with the first item it does not know
// in `unknown`.
[[gnu::cold]] bool ParseKeyScript(std::string_view text, std::vector<ScriptedItem>& items,
                                  std::string& unknown);

}  // namespace qlix
