#include "services/prompt_services.h"

#include <new>
#include <utility>

#include "services/key_codes.h"
#include "services/keyboard.h"
#include "services/runtime_error.h"
#include "services/screen_services.h"

namespace qlix {
namespace {

void Draw(Services& s, const Prompt& prompt, bool highlighted) {
  MoveCursor(s, prompt.row, prompt.column);
  if (!highlighted) {
    RedrawText(s, prompt.text.view());
    return;
  }
  // Swapping the colours around the write keeps the standard colour as it was.
  std::swap(s.standard_colour, s.enhanced_colour);
  RedrawText(s, prompt.text.view());
  std::swap(s.standard_colour, s.enhanced_colour);
}

int IndexOf(const PromptList& list, int16_t number) {
  for (int i = 0; i < list.count; ++i)
    if (list.area[i].number == number) return i;
  return -1;
}

}  // namespace

void AddPrompt(Services& s, std::string_view text) {
  PromptList& list = s.prompts;
  if (!list.area) {
    list.area.reset(new (std::nothrow) Prompt[PromptList::kMaxPrompts]);
    if (!list.area) throw RuntimeError{kErrorNoPromptMemory};
  }
  if (PromptList::kAreaBytes - list.bytes_used <= PromptList::kReserveBytes)
    throw RuntimeError{kErrorPromptAreaFull};
  CursorPlace place = CursorPosition(s);
  Prompt& prompt = list.area[list.count];
  prompt.row = place.row;
  prompt.column = place.column;
  prompt.number = static_cast<int16_t>(list.count + 1);
  prompt.text.Assign(text);
  ++list.count;
  list.bytes_used += PromptList::kBytesPerPrompt + static_cast<int>(prompt.text.size());
  WriteText(s, prompt.text.view());
}

void ReleasePrompts(Services& s) {
  s.prompts.area.reset();
  s.prompts.count = 0;
  s.prompts.bytes_used = 0;
}

int16_t FirstPromptNumber(const Services& s) {
  if (s.prompts.count == 0) throw RuntimeError{kErrorNoPrompt};
  return s.prompts.area[0].number;
}

void RedrawPrompt(Services& s, int16_t number, bool highlighted) {
  int index = IndexOf(s.prompts, number);
  if (index >= 0) Draw(s, s.prompts.area[index], highlighted);
}

void LightBarMenu(Services& s, int16_t& choice) {
  const PromptList& list = s.prompts;
  if (list.count == 0) throw RuntimeError{kErrorNoPrompt};
  int current = IndexOf(list, choice);
  if (current < 0) current = 0;
  Draw(s, list.area[current], true);
  for (;;) {
    uint16_t key = ReadKey(s);
    bool forward = key == key::kDown || key == key::kRight;
    bool back = key == key::kUp || key == key::kLeft;
    if (!forward && !back) break;
    int next = forward ? (current + 1) % list.count : (current + list.count - 1) % list.count;
    bool vertical = key == key::kDown || key == key::kUp;
    const Prompt& from = list.area[current];
    const Prompt& to = list.area[next];
    if (vertical ? to.row == from.row : to.column == from.column) break;
    Draw(s, from, false);
    current = next;
    Draw(s, to, true);
  }
  choice = list.area[current].number;
}

}  // namespace qlix
