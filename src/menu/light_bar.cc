/*
 * Runs a menu whose highlight moves between neighbours in definition order, redrawing the prompt
 * it leaves and the one it enters, until a key makes no step.
 */
#include "menu/light_bar.h"

#include "menu/menu_display.h"
#include "services/prompt_services.h"
#include "vocabulary/key_codes.h"
#include "vocabulary/runtime_error.h"

namespace qlix {

void LightBarMenu(RunState& s, MenuKeys& keys, int16_t& choice) {
  const PromptList& list = s.prompts;
  if (list.count == 0) throw RuntimeError{kErrorNoPrompt};
  int current = 0;
  for (int i = 0; i < list.count; ++i)
    if (PromptList::NumberAt(i) == choice) current = i;
  RedrawPrompt(s, PromptList::NumberAt(current), true);
  if (keys.display) keys.display->Highlighted(s, PromptList::NumberAt(current));
  for (;;) {
    KeyCode key = ReadMenuKey(s, keys);
    bool forward = key == key::kDown || key == key::kRight;
    bool back = key == key::kUp || key == key::kLeft;
    if (!forward && !back) break;
    // Wraps at both ends. Adding the count first keeps the index from going negative: of 3
    // prompts, back from 0 gives 2.
    int next = forward ? (current + 1) % list.count : (current + list.count - 1) % list.count;
    bool vertical = key == key::kDown || key == key::kUp;
    const Prompt& from = list.area[current];
    const Prompt& to = list.area[next];
    // An arrow that does not fit the neighbour's place ends the menu like any other key.
    if (vertical ? to.row == from.row : to.column == from.column) break;
    RedrawPrompt(s, PromptList::NumberAt(current), false);
    current = next;
    RedrawPrompt(s, PromptList::NumberAt(next), true);
    if (keys.display) keys.display->Highlighted(s, PromptList::NumberAt(next));
  }
  choice = PromptList::NumberAt(current);
}

}  // namespace qlix
