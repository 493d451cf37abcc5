#include "menu/list_menu.h"

#include <algorithm>

#include "menu/menu_display.h"
#include "menu/menu_keys.h"
#include "menu/selection_loop.h"
#include "services/list_services.h"
#include "services/prompt_services.h"
#include "vocabulary/code_page.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/unicode.h"

namespace qlix {
namespace {

// A pause this long between typed characters starts a new search text.
constexpr int64_t kTypingPauseMs = 1000;

bool StartsWithTyped(std::string_view text, std::u32string_view typed) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  for (char32_t wanted : typed) {
    if (i >= text.size() || LetterKey(NextCharacter(text, i)) != LetterKey(wanted)) return false;
  }
  return true;
}

// The number a text of digits names, or 0 (a text that is none, or past 254).
int NumberOfDigits(std::u32string_view typed) {
  int number = 0;
  for (char32_t c : typed) {
    if (c < '0' || c > '9') return 0;
    number = number * 10 + static_cast<int>(c - '0');
    if (number > PromptList::kMostListEntries) return 0;
  }
  return number;
}

// The step that a key moves the highlight, for a menu of `count` entries
// whose window shows `height`; false for a key that moves nothing.
bool Stepped(KeyCode key, int16_t choice, int count, int height, int16_t& to) {
  int target = choice;
  if (key == key::kDown || key == key::kRight)
    target = choice + 1;
  else if (key == key::kUp || key == key::kLeft)
    target = choice - 1;
  else if (key == key::kPgDn)
    target = choice + height;
  else if (key == key::kPgUp)
    target = choice - height;
  else if (key == key::kHome)
    target = kFirstPromptNumber;
  else if (key == key::kEnd)
    target = count;
  else
    return false;
  to = static_cast<int16_t>(std::clamp(target, 1, count));  // no wrap at the ends
  return true;
}

}  // namespace

int16_t FindByTypedText(const PromptList& list, int16_t from, std::u32string_view typed) {
  if (typed.empty() || list.count == 0) return 0;
  int start = std::clamp(from - kFirstPromptNumber, 0, list.count - 1);
  for (int k = 0; k < list.count; ++k) {
    int index = (start + k) % list.count;
    if (StartsWithTyped(list.area[static_cast<std::size_t>(index)].text.view(), typed))
      return PromptList::NumberAt(index);
  }
  int number = NumberOfDigits(typed);
  return number >= 1 && number <= list.count ? static_cast<int16_t>(number) : 0;
}

int16_t RunListMenu(RunState& s, const MenuSettings& settings) {
  const int count = s.prompts.count;
  if (count == 0) throw RuntimeError{kErrorNoPrompt};
  int16_t choice = settings.FirstChoice(count);
  MenuDisplay display(s, settings);
  MenuKeys keys;
  keys.display = &display;
  keys.deadline = settings.CountdownFrom(s.console.NowMs());
  RedrawPrompt(s, choice, true);
  BringEntryIntoView(s, choice);
  display.Highlighted(s, choice);
  std::u32string typed;
  int64_t typed_at = 0;
  for (;;) {
    KeyCode key = ReadMenuKey(s, keys);
    if (TimeoutStartedAgain(s, keys, settings)) continue;
    if (EndsTheMenu(key, choice)) break;
    int16_t to = choice;
    if (!Stepped(key, choice, count, s.list->window.Height(), to)) {
      if (key != key::kBackspace && !(key::IsEntryCharacter(key) && key >= ' ')) continue;
      int64_t now = s.console.NowMs();
      if (now - typed_at >= kTypingPauseMs) typed.clear();
      typed_at = now;
      if (key == key::kBackspace) {  // a shorter text; the highlight stays
        if (!typed.empty()) typed.pop_back();
        continue;
      }
      typed.push_back(static_cast<char32_t>(key));
      if (int16_t hit = FindByTypedText(s.prompts, choice, typed)) to = hit;
    }
    if (to == choice) continue;
    MoveHighlight(s, choice, to, &display);
  }
  // The cursor stands behind the picked entry's text where the window shows it.
  int row = s.screen.cursor_row;
  if (s.list->Holds(row, s.list->window.first_column) &&
      ShownPlace(s, row, s.list->window.first_column))
    s.screen.cursor_row = static_cast<uint8_t>(row);
  ReleasePrompts(s);
  return choice;
}

}  // namespace qlix
