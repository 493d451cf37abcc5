#include "menu/line_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "menu/menu_display.h"
#include "menu/selection_loop.h"
#include "services/prompt_services.h"
#include "services/screen_services.h"
#include "terminal/reading_order.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/text.h"
#include "vocabulary/text_conversion.h"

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

// The answer as a reply quotes it: 40 characters at most.
std::string QuotedAnswer(std::string_view answer) {
  constexpr std::size_t kMost = 40;
  std::string quoted(FirstCharacters(answer, kMost));
  if (quoted.size() < answer.size()) quoted += "...";
  return "\"" + quoted + "\"";
}

// "A", "A and B", "A, B and C".
std::string Listed(const std::vector<std::string>& names) {
  std::string out;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return out;
}

std::string Range(int count) { return count == 1 ? "1" : "1 to " + std::to_string(count); }

void WriteScreenAndEntries(Services& s, LineDevice& lines, int16_t highlighted) {
  const PromptList& prompts = s.prompts;
  std::vector<CellSpan> entries;
  for (int i = 0; i < prompts.count; ++i)
    entries.push_back({prompts.area[i].row, prompts.area[i].column,
                       static_cast<int>(prompts.area[i].text.size())});
  entries.insert(entries.end(), s.spoken.begin(), s.spoken.end());  // said already
  ReadingOrder order = ReadScreen(s.screen, entries);
  for (const std::string& line : order.lines) lines.WriteLine(line);
  std::vector<const std::string*> said;  // the box headings said in the list
  for (int i = 0; i < prompts.count; ++i) {
    int16_t number = PromptList::NumberAt(i);
    // A box's heading goes before the first of its entries.
    const std::string* heading = order.HeadingOver(prompts.area[i].row, prompts.area[i].column);
    if (heading && std::find(said.begin(), said.end(), heading) == said.end()) {
      lines.WriteLine(*heading + ":");
      said.push_back(heading);
    }
    std::string text = EntryText(prompts, number);
    // An entry that carries its own number ("1. Start", "1) Start") is not
    // numbered twice.
    std::string own = std::to_string(number);
    if (text.starts_with(own) && text.size() > own.size() + 1 &&
        (text[own.size()] == '.' || text[own.size()] == ')') && text[own.size() + 1] == ' ')
      text = std::string(Trimmed(text.substr(own.size() + 1)));
    std::string line = "  " + std::to_string(number) + ". " + (text.empty() ? "(blank)" : text);
    if (number == highlighted) line += " (default)";
    const PlacedText& message = prompts.area[i].message;
    if (message.set) line += ": " + std::string(Trimmed(message.text.view()));
    lines.WriteLine(line);
  }
}

// Front-loaded and short, to be heard in one breath.
std::string Question(Services& s, int16_t highlighted) {
  int count = s.prompts.count;
  std::string question = "Type " + Range(count) + " and Enter. ";
  if (count > 1) question += "Enter alone: " + EntryText(s.prompts, highlighted) + ". ";
  return question + "0 cancels. ";
}

std::string TimeoutSentence(Services& s, int16_t highlighted, int seconds) {
  return EntryText(s.prompts, highlighted) + " is picked in " + std::to_string(seconds) +
         (seconds == 1 ? " second" : " seconds") + " unless you type.";
}

}  // namespace

AnswerReading ReadAnswer(std::string_view line, const PromptList& prompts, int16_t highlighted) {
  using Kind = AnswerReading::Kind;
  if (line.starts_with("\x1b[") || line.starts_with("\x1bO"))
    return {Kind::kReply, 0, "Arrow keys do nothing here; type a number."};
  if (!line.empty() && line.front() == kEsc) return {Kind::kCancel, 0, {}};
  std::string_view answer = Trimmed(line);
  if (answer.empty()) return {Kind::kPick, highlighted, {}};
  std::string_view number_part = answer;
  if (number_part.size() > 1 && (number_part.back() == '.' || number_part.back() == ')'))
    number_part.remove_suffix(1);
  if (long number = WholeNumber(number_part); number >= 0) {
    if (number == 0) return {Kind::kCancel, 0, {}};
    if (number <= prompts.count) return {Kind::kPick, static_cast<int16_t>(number), {}};
  }
  const std::u32string folded = CaseFolded(answer);
  for (int i = 0; i < prompts.count; ++i)
    if (folded == CaseFolded(Trimmed(prompts.area[i].text.view())))
      return {Kind::kPick, PromptList::NumberAt(i), {}};
  const std::size_t characters = folded.size();
  if (characters >= 2) {
    std::vector<std::string> starting;
    int16_t first = 0;
    for (int i = 0; i < prompts.count; ++i) {
      std::string_view text = Trimmed(prompts.area[i].text.view());
      if (CaseFolded(text).starts_with(folded)) {
        if (!first) first = PromptList::NumberAt(i);
        starting.emplace_back(text);
      }
    }
    if (starting.size() == 1) return {Kind::kPick, first, {}};
    if (starting.size() > 1)
      return {Kind::kReply, 0,
              QuotedAnswer(answer) + " starts " + Listed(starting) + "; type more, or a number."};
  }
  std::size_t start = 0;
  if (characters == 1)
    if (int hit = FindByInitial(prompts, NextCharacter(answer, start)))
      return {Kind::kPick, static_cast<int16_t>(hit), {}};
  return {Kind::kReply, 0,
          "No entry " + QuotedAnswer(answer) + ". Type " + Range(prompts.count) + " and Enter."};
}

namespace {

// Waits for the answer. While a countdown shows, a second at a time, so
// that the screen holds the seconds left as the full-screen menu's does (a
// screenshot shows them); the waits together are the one time to answer.
LineAnswer ReadAnswerLine(Services& s, LineDevice& lines, MenuDisplay* display,
                          const Deadline& deadline) {
  for (;;) {
    int left = deadline.RemainingMs(s.console.NowMs());
    if (!display || !display->HasCountdown() || left < 0) {
      Flush(s);
      return lines.ReadLine(left);
    }
    int seconds = (left + 999) / 1000;
    display->ShowCountdown(s, seconds);
    Flush(s);
    if (left == 0) return {LineAnswer::Status::kTimedOut, {}};
    LineAnswer answer = lines.ReadLine(left - (seconds - 1) * 1000);
    if (answer.status != LineAnswer::Status::kTimedOut) return answer;
  }
}

}  // namespace

int16_t RunLineMenu(Services& s, LineDevice& lines, const MenuSettings& settings) {
  const PromptList& prompts = s.prompts;
  if (prompts.count == 0) throw RuntimeError{kErrorNoPrompt};
  int16_t choice = settings.FirstChoice(prompts.count);
  RedrawPrompt(s, choice, true);  // the model as the full-screen menu leaves it
  // The time limit is said first, before the screen, and counts from here;
  // the first answer stops it for good, a continue after a stop starts it again.
  if (settings.timeout_seconds > 0)
    lines.WriteLine(TimeoutSentence(s, choice, settings.timeout_seconds));
  WriteScreenAndEntries(s, lines, choice);
  // Once the screen is said, the highlighted entry's message and the
  // countdown go into it as the full-screen menu draws them, so that a
  // screenshot shows them; on the DOS path they would go to standard output.
  std::optional<MenuDisplay> display;
  if (s.output_path != OutputPath::kDos || s.console.StandardOutputIsScreen()) {
    display.emplace(s, settings);
    display->Highlighted(s, choice);
  }
  MenuDisplay* shown = display ? &*display : nullptr;
  Deadline deadline = settings.CountdownFrom(s.console.NowMs());
  for (;;) {
    lines.WriteLine(Question(s, choice), false);
    LineAnswer answer = ReadAnswerLine(s, lines, shown, deadline);
    if (answer.status == LineAnswer::Status::kContinued) {
      deadline = settings.CountdownFrom(s.console.NowMs());
      lines.WriteLine("");
      continue;  // the question again
    }
    int16_t picked = kChoiceAfterEsc;
    if (answer.status == LineAnswer::Status::kTimedOut) {
      lines.DropTyped();
      lines.WriteLine("");
      lines.WriteLine("Time is up: " + EntryText(prompts, choice) + ".");
      picked = choice;
    } else if (answer.status == LineAnswer::Status::kLine) {
      deadline = Deadline::Never();
      if (shown) shown->EndCountdown(s);
      AnswerReading reading = ReadAnswer(answer.text, prompts, choice);
      if (reading.kind == AnswerReading::Kind::kReply) {
        lines.WriteLine(reading.reply);
        continue;
      }
      if (reading.kind == AnswerReading::Kind::kPick) picked = reading.choice;
    }
    if (picked == kChoiceAfterEsc) {
      if (answer.status != LineAnswer::Status::kLine) lines.WriteLine("");
      lines.WriteLine("Cancelled.");
    }
    if (picked != kChoiceAfterEsc && picked != choice) MoveHighlight(s, choice, picked, shown);
    ReleasePrompts(s);
    return picked;
  }
}

}  // namespace qlix
