#include "menu/selection_loop.h"

#include "menu/light_bar.h"
#include "menu/line_menu.h"
#include "menu/list_menu.h"
#include "menu/menu_display.h"
#include "menu/menu_keys.h"
#include "services/list_services.h"
#include "services/prompt_services.h"
#include "vocabulary/code_page.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/unicode.h"

namespace qlix {
namespace {

bool IsArrow(KeyCode key) {
  return key == key::kDown || key == key::kRight || key == key::kLeft || key == key::kUp;
}

// The arrow of the other axis that steps the same way through the list.
KeyCode ExchangedArrow(KeyCode key) {
  switch (key) {
    case key::kDown: return key::kRight;
    case key::kRight: return key::kDown;
    case key::kLeft: return key::kUp;
    default: return key::kLeft;  // Up
  }
}

// The first character after the blanks, or 0.
char32_t Initial(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  return i < text.size() ? NextCharacter(text, i) : 0;
}

}  // namespace

char32_t EntryInitial(std::string_view text) { return LetterKey(Initial(text)); }

int FindByInitial(const PromptList& list, KeyCode key) {
  const char32_t wanted = LetterKey(key);
  for (int i = 0; i < list.count; ++i)
    if (EntryInitial(list.area[i].text.view()) == wanted) return PromptList::NumberAt(i);
  return 0;
}

void MoveHighlight(RunState& s, int16_t& choice, int16_t to, MenuDisplay* display) {
  RedrawPrompt(s, choice, false);
  choice = to;
  RedrawPrompt(s, choice, true);
  BringEntryIntoView(s, choice);  // in a list, the window follows
  if (display) display->Highlighted(s, choice);
}

bool TimeoutStartedAgain(RunState& s, MenuKeys& keys, const MenuSettings& settings) {
  if (keys.last != key::kContinued) return false;
  if (!keys.deadline.IsNever()) keys.deadline = settings.CountdownFrom(s.console.NowMs());
  return true;
}

bool EndsTheMenu(KeyCode key, int16_t& choice) {
  if (key == key::kEsc) choice = kChoiceAfterEsc;
  return key == key::kEnter || key == key::kNone || key == key::kEsc;  // kNone: no key in time
}

int16_t RunSelectionLoop(RunState& s, const MenuSettings& settings) {
  if (s.lines) return RunLineMenu(s, *s.lines, settings);
  if (s.list) return RunListMenu(s, settings);
  int16_t choice = settings.FirstChoice(s.prompts.count);
  MenuDisplay display(s, settings);
  MenuKeys keys;
  keys.display = &display;
  // Set while the queue holds an arrow that this loop exchanged for one that
  // could not step. When that arrow cannot step either (one prompt, or its
  // neighbours at the same place), it is dropped instead of exchanged back,
  // so the loop goes on with the keyboard rather than spinning.
  bool exchanged = false;
  // A timeout counts from the menu's first drawing until the first key, and
  // again from its full length after every continue: a user who stopped
  // the menu comes back to it, and an unattended one still never waits forever.
  keys.deadline = settings.CountdownFrom(s.console.NowMs());
  for (;;) {
    LightBarMenu(s, keys, choice);
    KeyCode key = keys.last;
    if (TimeoutStartedAgain(s, keys, settings)) continue;
    bool came_back = exchanged && keys.last_queued;
    exchanged = false;
    if (EndsTheMenu(key, choice)) break;
    if (key == key::kPgDn || key == key::kPgUp) continue;
    if (IsArrow(key)) {
      if (!came_back) {
        keys.queue.Push(ExchangedArrow(key));
        exchanged = true;
      }
      continue;
    }
    if (key == key::kHome) {
      if (choice != kFirstPromptNumber) MoveHighlight(s, choice, kFirstPromptNumber, &display);
      continue;
    }
    if (key == key::kEnd) {
      keys.queue.Push(key::kHome);
      keys.queue.Push(key::kLeft);
      continue;
    }
    if (key::IsEntryCharacter(key)) {
      if (int16_t hit = static_cast<int16_t>(FindByInitial(s.prompts, key))) {
        MoveHighlight(s, choice, hit, &display);
        break;
      }
      // A digit that starts no entry picks the entry of its number.
      if (key >= '1' && key <= '9' && static_cast<int>(key - '0') <= s.prompts.count) {
        MoveHighlight(s, choice, static_cast<int16_t>(key - '0'), &display);
        break;
      }
    }
  }
  ReleasePrompts(s);
  return choice;
}

}  // namespace qlix
