#include "menu/line_menu.h"

#include <string>
#include <vector>

#include "menu/selection_loop.h"
#include "services/prompt_services.h"
#include "terminal/reading_order.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/text.h"

namespace qlix {
namespace {

constexpr char kEsc = '\x1b';

std::string_view Trimmed(std::string_view text) {
  text = TrimLeft(text);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A whole number made of digits only, or -1.
long WholeNumber(std::string_view text) {
  if (text.empty() || text.size() > 6) return -1;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string EntryText(const PromptList& prompts, int16_t number) {
  return std::string(Trimmed(prompts.area[number - kFirstPromptNumber].text.view()));
}

void WriteScreenAndEntries(Services& s, LineDevice& lines, int16_t highlighted) {
  const PromptList& prompts = s.prompts;
  std::vector<CellSpan> entries;
  for (int i = 0; i < prompts.count; ++i)
    entries.push_back({prompts.area[i].row, prompts.area[i].column,
                       static_cast<int>(prompts.area[i].text.size())});
  for (const std::string& line : ReadingOrderLines(s.screen, entries)) lines.WriteLine(line);
  for (int i = 0; i < prompts.count; ++i) {
    int16_t number = PromptList::NumberAt(i);
    std::string line = "  " + std::to_string(number) + ". " + EntryText(prompts, number);
    if (number == highlighted) line += " (default)";
    const PlacedText& message = prompts.area[i].message;
    if (message.set) line += ": " + std::string(Trimmed(message.text.view()));
    lines.WriteLine(line);
  }
}

std::string Question(Services& s, LineDevice& lines, int16_t highlighted, int timeout_seconds) {
  std::string name = EntryText(s.prompts, highlighted);
  std::string question = "Choose 1-" + std::to_string(s.prompts.count) +
                         " and press Enter (Enter alone: " + name + "; " +
                         std::string(lines.EndOfInputKey()) + ": cancel";
  if (timeout_seconds > 0)
    question += "; " + name + " in " + std::to_string(timeout_seconds) + " seconds";
  return question + "): ";
}

}  // namespace

AnswerReading ReadAnswer(std::string_view line, const PromptList& prompts, int16_t highlighted) {
  if (!line.empty() && line.front() == kEsc) return {AnswerReading::Kind::kCancel, 0};
  std::string_view answer = Trimmed(line);
  if (answer.empty()) return {AnswerReading::Kind::kPick, highlighted};
  if (long number = WholeNumber(answer); number >= 0) {
    if (number >= 1 && number <= prompts.count)
      return {AnswerReading::Kind::kPick, static_cast<int16_t>(number)};
    return {};
  }
  if (int hit = FindByInitial(prompts, static_cast<uint8_t>(answer.front())))
    return {AnswerReading::Kind::kPick, static_cast<int16_t>(hit)};
  return {};
}

int16_t RunLineMenu(Services& s, LineDevice& lines, const MenuSettings& settings) {
  const PromptList& prompts = s.prompts;
  if (prompts.count == 0) throw RuntimeError{kErrorNoPrompt};
  int16_t choice = settings.FirstChoice(prompts.count);
  RedrawPrompt(s, choice, true);  // the model as the full-screen menu leaves it
  WriteScreenAndEntries(s, lines, choice);
  for (;;) {
    lines.WriteLine(Question(s, lines, choice, settings.timeout_seconds), false);
    LineAnswer answer;
    do {  // the countdown starts with the question, and again after a continue
      Deadline deadline = settings.CountdownFrom(s.console.NowMs());
      answer = lines.ReadLine(deadline.RemainingMs(s.console.NowMs()));
    } while (answer.status == LineAnswer::Status::kContinued);
    int16_t picked = kChoiceAfterEsc;
    if (answer.status == LineAnswer::Status::kTimedOut) {
      lines.WriteLine("");
      picked = choice;
    } else if (answer.status == LineAnswer::Status::kLine) {
      AnswerReading reading = ReadAnswer(answer.text, prompts, choice);
      if (reading.kind == AnswerReading::Kind::kNoEntry) {
        lines.WriteLine("No entry \"" + std::string(Trimmed(answer.text)) + "\"; choose 1-" +
                        std::to_string(prompts.count) + ".");
        continue;
      }
      if (reading.kind == AnswerReading::Kind::kPick) picked = reading.choice;
    }
    if (picked != kChoiceAfterEsc && picked != choice) MoveHighlight(s, choice, picked);
    ReleasePrompts(s);
    return picked;
  }
}

}  // namespace qlix
