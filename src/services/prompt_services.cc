#include "services/prompt_services.h"

#include <new>
#include <utility>
#include <vector>

#include "services/screen_services.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/text_conversion.h"

namespace qlix {
namespace {

void Draw(RunState& s, const Prompt& prompt, bool highlighted) {
  MoveCursor(s, prompt.row, prompt.column);
  if (!highlighted) {
    RedrawText(s, prompt.text.view());
    return;
  }
  const Highlight highlight{prompt.row, prompt.column,
                            static_cast<int>(CellCount(prompt.text.view()))};
  if (s.list && s.list->Holds(prompt.row, prompt.column)) {
    // Kept in the page's rows; the window says where it shows. It stops at
    // the page's last column, where its text is cut.
    int room = s.list->window.last_column + 1 - prompt.column;
    s.list->highlight = highlight;
    if (highlight.length > room) s.list->highlight.length = room;
  } else {
    if (s.list) s.list->highlight = Highlight{};
    s.screen.highlight = highlight;
  }
  // Swapping the colours around the write keeps the standard colour as it was.
  std::swap(s.standard_colour, s.enhanced_colour);
  RedrawText(s, prompt.text.view());
  std::swap(s.standard_colour, s.enhanced_colour);
}

}  // namespace

void AddPrompt(RunState& s, std::string_view text) {
  PromptList& list = s.prompts;
  if (list.area.capacity() == 0) {
    try {
      list.area.reserve(PromptList::kMaxPrompts);
    } catch (const std::bad_alloc&) {
      throw RuntimeError{kErrorNoPromptMemory};
    }
  }
  if (s.list) {
    // With a list, the room is a count of entries: as many as the exit code has below 255.
    if (list.count == PromptList::kMostListEntries) throw RuntimeError{kErrorPromptAreaFull};
    if (list.area.capacity() < PromptList::kMostListEntries) {
      try {
        list.area.reserve(PromptList::kMostListEntries);
      } catch (const std::bad_alloc&) {
        throw RuntimeError{kErrorNoPromptMemory};
      }
    }
  } else if (!PromptList::Accepts(list.bytes_used)) {
    throw RuntimeError{kErrorPromptAreaFull};
  }
  CursorPlace place = CursorPosition(s);
  Prompt& prompt = list.area.emplace_back();  // within the room reserved: never allocates
  prompt.row = place.row;
  prompt.column = place.column;
  prompt.text.Assign(text);
  prompt.message = PlacedText{};
  const Screen::EntrySpan span{prompt.row, prompt.column,
                               static_cast<uint8_t>(CellCount(prompt.text.view()))};
  if (s.list && !s.list->Holds(prompt.row, prompt.column)) {
    // Spans outside the page come first; the window puts those it shows after them.
    if (s.list->entries_outside < Screen::kMostEntries)
      s.screen.entries[static_cast<std::size_t>(s.list->entries_outside++)] = span;
  } else if (!s.list && s.screen.entry_count < Screen::kMostEntries) {
    s.screen.entries[static_cast<std::size_t>(s.screen.entry_count++)] = span;
  }
  ++list.count;
  // The area counts each character as one byte, whatever its UTF-8 form.
  list.bytes_used += PromptList::BytesFor(CharacterCount(prompt.text.view()));
  WriteText(s, prompt.text.view());
}

void ReleasePrompts(RunState& s) {
  // The screen keeps where the entries stand: the last frame, drawn after
  // this, shows them in the looks the menu gave them.
  std::vector<Prompt>().swap(s.prompts.area);
  s.prompts.count = 0;
  s.prompts.bytes_used = 0;
}

void MovePromptsUp(RunState& s) {
  for (Prompt& prompt : s.prompts.area) {
    prompt.row = RowAfterScrolls(prompt.row, 1);
    prompt.message.row = RowAfterScrolls(prompt.message.row, 1);
  }
  for (int i = 0; i < s.screen.entry_count; ++i) {
    Screen::EntrySpan& span = s.screen.entries[static_cast<std::size_t>(i)];
    span.row = RowAfterScrolls(span.row, 1);
  }
  Highlight& highlight = s.screen.highlight;
  if (highlight.row >= 0 && highlight.row < kScreenRows) --highlight.row;
}

void RedrawPrompt(RunState& s, int16_t number, bool highlighted) {
  int index = number - kFirstPromptNumber;
  if (index >= 0 && index < s.prompts.count) Draw(s, s.prompts.area[index], highlighted);
}

}  // namespace qlix
