#include "menu/line_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "menu/menu_display.h"
#include "menu/selection_loop.h"
#include "services/list_services.h"
#include "services/prompt_services.h"
#include "services/screen_services.h"
#include "terminal/reading_order.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/text.h"
#include "vocabulary/text_conversion.h"

namespace qlix {
namespace {

constexpr char kEsc = '\x1b';

// A whole number made of digits only, or -1.
long WholeNumber(std::string_view text) {
  // Six digits at most keep the sum well inside a long; a longer run of digits is not a number
  // here and is matched as text instead.
  if (text.empty() || text.size() > 6) return -1;
  long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return -1;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::string EntryText(const PromptList& prompts, int16_t number) {
  return std::string(TrimBlanksAndTabs(prompts.area[number - kFirstPromptNumber].text.view()));
}

// An entry as a sentence names it: its text, or "(blank)".
std::string SaidName(const PromptList& prompts, int16_t number) {
  std::string text = EntryText(prompts, number);
  return text.empty() ? "(blank)" : text;
}

// An entry's text after the number label it carries itself ("1. Backup",
// "1) Backup", "1 - Backup"), as the list reads it; else the whole text.
std::string_view WithoutOwnNumber(std::string_view text, int16_t number) {
  const std::string own = std::to_string(number);
  if (!text.starts_with(own)) return text;
  std::string_view rest = text.substr(own.size());
  if (rest.starts_with(". ") || rest.starts_with(") ")) return TrimBlanksAndTabs(rest.substr(2));
  if (rest.starts_with(" - ")) return TrimBlanksAndTabs(rest.substr(3));
  return text;
}

// The entry's text as the list says it and as answers match it.
std::string ListedText(const PromptList& prompts, int16_t number) {
  std::string text = EntryText(prompts, number);
  return std::string(WithoutOwnNumber(text, number));
}

// The answer's characters, a byte that is no UTF-8 written as \xNN (for a
// reply) or left out (for matching).
std::string AnswerText(std::string_view answer, bool escape_bad_bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (std::size_t i = 0; i < answer.size();) {
    char32_t c = 0;
    if (int n = DecodeUtf8(answer.substr(i), c); n > 0) {
      out.append(answer.substr(i, static_cast<std::size_t>(n)));
      i += static_cast<std::size_t>(n);
      continue;
    }
    auto byte = static_cast<unsigned char>(answer[i++]);
    if (escape_bad_bytes) out.append({'\\', 'x', kHex[byte >> 4], kHex[byte & 15]});
  }
  return out;
}

// The answer as a reply quotes it: 40 characters at most.
std::string QuotedAnswer(std::string_view answer) {
  constexpr std::size_t kMost = 40;
  const std::string shown = AnswerText(answer, true);
  std::string quoted(FirstCharacters(shown, kMost));
  if (quoted.size() < shown.size()) quoted += "...";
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

// The screen as the line mode reads it: its text in reading order, and for
// each entry outside the boxes the text beside it on its row and the
// heading over its group, which are read with the entries only.
struct ScreenReading {
  ReadingOrder order;
  std::vector<std::string> beside;  // for each entry: the text after it on its row
  std::vector<int> group;           // for each entry: its heading in `headings`, or -1
  std::vector<TextRun> headings;
  // A list that holds more entries than its window shows: the heading said
  // before its first entry, and that entry's index (-1: none).
  std::string list_heading;
  int list_first = -1;
};

int Cells(const Prompt& prompt) { return static_cast<int>(CellCount(prompt.text.view())); }

// The text after an entry on its own row, up to the next entry there.
std::string TextBeside(const Screen& screen, const PromptList& prompts, int index,
                       const std::vector<ScreenBox>& boxes, std::vector<CellSpan>& left_out) {
  const Prompt& entry = prompts.area[index];
  int from = entry.column + Cells(entry), to = kScreenColumns;
  for (int j = 0; j < prompts.count; ++j)
    if (prompts.area[j].row == entry.row && prompts.area[j].column >= from)
      to = std::min(to, static_cast<int>(prompts.area[j].column));
  std::string text;
  for (const TextRun& run : RowRuns(screen, entry.row, left_out)) {
    if (run.column < from || run.end > to || InABox(boxes, run.row, run.column)) continue;
    text += (text.empty() ? "" : "  ") + run.text;
  }
  if (!text.empty()) left_out.push_back({entry.row, from, to - from});
  return text;
}

// The group an entry belongs to: up over blank rows, an entry at the same
// or a smaller indent passes its group on; a text right above the entry,
// starting at or left of it, heads a new group.
int GroupOf(const Screen& screen, const PromptList& prompts, int index,
            const std::vector<ScreenBox>& boxes, std::vector<CellSpan>& left_out,
            ScreenReading& reading) {
  const Prompt& entry = prompts.area[index];
  for (int row = entry.row - 1; row >= 0; --row) {
    int above = -1;
    bool entries_on_row = false;
    for (int j = 0; j < prompts.count; ++j) {
      if (prompts.area[j].row != row || InABox(boxes, row, prompts.area[j].column)) continue;
      entries_on_row = true;
      if (prompts.area[j].column <= entry.column) above = j;
    }
    if (above >= 0) return reading.group[static_cast<std::size_t>(above)];
    if (entries_on_row) return -1;
    std::vector<TextRun> runs;
    for (const TextRun& run : RowRuns(screen, row, left_out))
      if (!InABox(boxes, run.row, run.column)) runs.push_back(run);
    if (runs.empty()) continue;
    if (row != entry.row - 1) return -1;  // a text with blank rows between heads nothing
    const TextRun* heading = nullptr;
    for (const TextRun& run : runs)
      if (run.column <= entry.column) heading = &run;
    if (!heading) return -1;
    reading.headings.push_back(*heading);
    left_out.push_back({row, heading->column, heading->end - heading->column});
    return static_cast<int>(reading.headings.size()) - 1;
  }
  return -1;
}

// The heading of a list whose entries do not all show in its window: the
// text over the window (row r1 - 1, columns c1 - 1 to c2 + 1), else how many
// entries it holds. Its text is then said with the list, not with the screen.
void ReadListHeading(const RunState& s, ScreenReading& reading, std::vector<CellSpan>& left_out) {
  const ListPage& page = *s.list;
  const ListWindow& w = page.window;
  // The marks are the window's, not the screen's text: the list says what they say.
  left_out.push_back({w.first_row, page.MarkColumn(), 1});
  left_out.push_back({w.last_row, page.MarkColumn(), 1});
  int count = 0, hidden = 0;
  for (int i = 0; i < s.prompts.count; ++i) {
    const Prompt& entry = s.prompts.area[static_cast<std::size_t>(i)];
    if (!page.Holds(entry.row, entry.column)) continue;
    if (reading.list_first < 0) reading.list_first = i;
    ++count;
    hidden += entry.row > w.last_row;
  }
  if (hidden == 0) {
    reading.list_first = -1;
    return;
  }
  if (w.first_row > 0) {
    for (const TextRun& run : RowRuns(s.screen, w.first_row - 1, left_out)) {
      if (run.column < w.first_column - 1 || run.end > w.last_column + 2) continue;
      reading.list_heading += (reading.list_heading.empty() ? "" : " ") + run.text;
      left_out.push_back({run.row, run.column, run.end - run.column});
    }
  }
  if (reading.list_heading.empty()) reading.list_heading = std::to_string(count) + " entries";
}

ScreenReading ReadTheScreen(RunState& s, const LineDevice& lines) {
  const PromptList& prompts = s.prompts;
  ScreenReading reading;
  std::vector<CellSpan> left_out;
  for (int i = 0; i < prompts.count; ++i)
    left_out.push_back({prompts.area[i].row, prompts.area[i].column, Cells(prompts.area[i])});
  const std::vector<CellSpan>& said = lines.SaidRows();
  left_out.insert(left_out.end(), said.begin(), said.end());  // said already
  if (s.list) ReadListHeading(s, reading, left_out);
  const std::vector<ScreenBox> boxes = FindScreenBoxes(s.screen);
  std::vector<int> outside;  // the entries on the screen outside the boxes, top to bottom
  for (int i = 0; i < prompts.count; ++i)
    if (prompts.area[i].row < kScreenRows &&
        !InABox(boxes, prompts.area[i].row, prompts.area[i].column))
      outside.push_back(i);
  std::stable_sort(outside.begin(), outside.end(), [&](int a, int b) {
    const Prompt &x = prompts.area[a], &y = prompts.area[b];
    return x.row != y.row ? x.row < y.row : x.column < y.column;
  });
  reading.beside.assign(static_cast<std::size_t>(prompts.count), {});
  reading.group.assign(static_cast<std::size_t>(prompts.count), -1);
  for (int i : outside)
    reading.beside[static_cast<std::size_t>(i)] = TextBeside(s.screen, prompts, i, boxes, left_out);
  for (int i : outside)
    reading.group[static_cast<std::size_t>(i)] =
        GroupOf(s.screen, prompts, i, boxes, left_out, reading);
  reading.order = ReadScreen(s.screen, left_out);
  return reading;
}

// The entries as a numbered list, each heading (a box's, a group's) before
// its first entry.
void WriteEntries(RunState& s, LineDevice& lines, const ScreenReading& reading,
                  int16_t highlighted) {
  const PromptList& prompts = s.prompts;
  std::vector<const std::string*> said;  // the headings said in the list
  for (int i = 0; i < prompts.count; ++i) {
    int16_t number = PromptList::NumberAt(i);
    const std::string* heading =
        reading.order.HeadingOver(prompts.area[i].row, prompts.area[i].column);
    if (int group = reading.group[static_cast<std::size_t>(i)]; group >= 0)
      heading = &reading.headings[static_cast<std::size_t>(group)].text;
    // An entry of the list has the list's heading only: the screen's rows
    // over it are another part of the page, or none.
    const Prompt& entry = prompts.area[static_cast<std::size_t>(i)];
    if (s.list && s.list->Holds(entry.row, entry.column))
      heading = i == reading.list_first ? &reading.list_heading : nullptr;
    if (heading && std::find(said.begin(), said.end(), heading) == said.end()) {
      lines.WriteLine(*heading + (heading->ends_with(':') ? "" : ":"));
      said.push_back(heading);
    }
    // An entry that carries its own number is not numbered twice.
    std::string text = ListedText(prompts, number);
    std::string line = "  " + std::to_string(number) + ". " + (text.empty() ? "(blank)" : text);
    if (number == highlighted) line += " (default)";
    const PlacedText& message = prompts.area[i].message;
    if (message.set) line += ": " + std::string(TrimBlanksAndTabs(message.text.view()));
    if (const std::string& beside = reading.beside[static_cast<std::size_t>(i)]; !beside.empty())
      line += ": " + beside;
    lines.WriteLine(line);
  }
}

// Front-loaded and short, to be heard in one breath.
std::string Question(RunState& s, int16_t highlighted) {
  return "Type " + Range(s.prompts.count) +
         " and Enter. Enter alone: " + SaidName(s.prompts, highlighted) + ". 0 cancels. ";
}

// The time first, so that a braille line's first cells hold it.
std::string TimeoutSentence(RunState& s, int16_t highlighted, int seconds) {
  return "In " + std::to_string(seconds) + (seconds == 1 ? " second: " : " seconds: ") +
         SaidName(s.prompts, highlighted) + ". Any key stops this.";
}

bool AsksForTheList(std::string_view answer) {
  return answer == "?" || SameIgnoringCase(answer, "help") || SameIgnoringCase(answer, "list");
}

}  // namespace

AnswerReading ReadAnswer(std::string_view line, const PromptList& prompts, int16_t highlighted) {
  using Kind = AnswerReading::Kind;
  // A line read whole cannot step or edit: a key's sequence in it is never
  // taken as typed text.
  if (line.find("\x1b[") != std::string_view::npos || line.find("\x1bO") != std::string_view::npos)
    return {Kind::kReply, 0, "Arrow keys do nothing here; type a number."};
  if (!line.empty() && line.front() == kEsc) return {Kind::kCancel, 0, {}};
  const std::string readable = AnswerText(line, false);
  std::string_view answer = TrimBlanksAndTabs(readable);
  if (answer.empty()) return {Kind::kPick, highlighted, {}};
  if (AsksForTheList(answer)) return {Kind::kList, 0, {}};
  std::string_view number_part = answer;
  if (number_part.size() > 1 && (number_part.back() == '.' || number_part.back() == ')'))
    number_part.remove_suffix(1);
  if (long number = WholeNumber(number_part); number >= 0) {
    if (number == 0) return {Kind::kCancel, 0, {}};
    if (number <= prompts.count) return {Kind::kPick, static_cast<int16_t>(number), {}};
  }
  const std::u32string folded = CaseFolded(answer);
  for (int i = 0; i < prompts.count; ++i) {
    int16_t number = PromptList::NumberAt(i);
    // An entry's text, its own number label left out, or a line stepped to ("2. Print").
    std::string listed = ListedText(prompts, number);
    if (folded == CaseFolded(EntryText(prompts, number)) || folded == CaseFolded(listed) ||
        answer == std::to_string(number) + ". " + listed)
      return {Kind::kPick, number, {}};
  }
  // A start that only one entry has; one character by the first-letter rule.
  std::size_t at = 0;
  const char32_t letter = folded.size() == 1 ? LetterKey(NextCharacter(answer, at)) : 0;
  std::vector<std::string> starting;
  int16_t first = 0;
  for (int i = 0; i < prompts.count; ++i) {
    int16_t number = PromptList::NumberAt(i);
    std::string listed = ListedText(prompts, number);
    std::size_t start = 0;
    bool starts = letter ? !listed.empty() && LetterKey(NextCharacter(listed, start)) == letter
                         : CaseFolded(listed).starts_with(folded) ||
                               CaseFolded(EntryText(prompts, number)).starts_with(folded);
    if (!starts) continue;
    if (!first) first = number;
    starting.push_back(listed);
  }
  if (starting.size() == 1) return {Kind::kPick, first, {}};
  if (starting.size() > 1)
    return {Kind::kReply, 0,
            QuotedAnswer(answer) + " starts " + Listed(starting) + "; type more, or a number."};
  return {Kind::kReply, 0, "No entry " + QuotedAnswer(TrimBlanksAndTabs(line)) + "."};
}

namespace {

// Waits for the answer. While a countdown shows, a second at a time, so
// that the screen holds the seconds left as the full-screen menu's does (a
// screenshot shows them); the waits together are the one time to answer.
LineAnswer ReadAnswerLine(RunState& s, LineDevice& lines, MenuDisplay* display,
                          const Deadline& deadline) {
  for (;;) {
    int left = deadline.RemainingMs(s.console.NowMs());
    if (!display || !display->HasCountdown() || left < 0) {
      ShowScreen(s);
      return lines.ReadLine(left);
    }
    int seconds = (left + 999) / 1000;
    display->ShowCountdown(s, seconds);
    ShowScreen(s);
    if (left == 0) return {LineAnswer::Status::kTimedOut, {}};
    LineAnswer answer = lines.ReadLine(left - (seconds - 1) * 1000);
    if (answer.status != LineAnswer::Status::kTimedOut) return answer;
  }
}

}  // namespace

int16_t RunLineMenu(RunState& s, LineDevice& lines, const MenuSettings& settings) {
  const PromptList& prompts = s.prompts;
  if (prompts.count == 0) throw RuntimeError{kErrorNoPrompt};
  int16_t choice = settings.FirstChoice(prompts.count);
  RedrawPrompt(s, choice, true);  // the model as the full-screen menu leaves it
  BringEntryIntoView(s, choice);
  // The time limit is said first, before the screen, and counts from here;
  // the first answer stops it for good, a continue after a stop starts it again.
  if (settings.timeout_seconds > 0)
    lines.WriteLine(TimeoutSentence(s, choice, settings.timeout_seconds));
  const ScreenReading screen_reading = ReadTheScreen(s, lines);
  for (const std::string& line : screen_reading.order.lines) lines.WriteLine(line);
  WriteEntries(s, lines, screen_reading, choice);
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
  // Up and Down step through the entries as the list reads them.
  std::vector<std::string> steps;
  for (int i = 0; i < prompts.count; ++i) {
    int16_t number = PromptList::NumberAt(i);
    steps.push_back(std::to_string(number) + ". " + ListedText(prompts, number));
  }
  for (;;) {
    lines.WriteLine(Question(s, choice), false);
    lines.OfferSteps(steps, static_cast<std::size_t>(choice - kFirstPromptNumber));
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
      lines.WriteLine("Time is up: " + SaidName(prompts, choice) + ".");
      picked = choice;
    } else if (answer.status == LineAnswer::Status::kLine) {
      deadline = Deadline::Never();
      if (shown) shown->EndCountdown(s);
      AnswerReading reading = ReadAnswer(answer.text, prompts, choice);
      if (reading.kind == AnswerReading::Kind::kReply) {
        lines.WriteLine(reading.reply);
        continue;
      }
      if (reading.kind == AnswerReading::Kind::kList) {
        WriteEntries(s, lines, screen_reading, choice);
        continue;
      }
      if (reading.kind == AnswerReading::Kind::kPick) {
        picked = reading.choice;
        lines.WriteLine("Picked: " + SaidName(prompts, picked) + ".");
      }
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
