#include "terminal/reading_order.h"

#include <algorithm>
#include <string_view>

#include "vocabulary/code_page.h"
#include "vocabulary/unicode.h"

namespace qlix {
namespace {

constexpr int kBlanksBetweenRuns = 3;

// Box lines, blocks and shades: U+2500 to U+259F.
bool IsLineOrBlock(char32_t character) { return character >= 0x2500 && character <= 0x259F; }

bool LeftOut(const std::vector<CellSpan>& spans, int row, int column) {
  for (const CellSpan& span : spans)
    if (span.row == row && column >= span.column && column < span.column + span.length) return true;
  return false;
}

// Characters that draw frames and rules in ASCII or with glyphs, which a
// person does not want read ("plus plus minus...").
// Box lines and blocks never stand in a run: they end it.
bool IsRule(char c) { return std::string_view("-=_*+#~|").find(c) != std::string_view::npos; }

// The run without its decoration: from each end the longest stretch of rule
// characters and blanks that holds three or more rule characters, or a
// single | or + there.
std::string WithoutRules(std::string run) {
  auto strip = [](std::string& text) {
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);  // a run's trailing blanks
    std::size_t end = 0, rules = 0;
    while (end < text.size() && (IsRule(text[end]) || text[end] == ' '))
      rules += IsRule(text[end++]);
    if (rules >= 3) {
      text.erase(0, end);
    } else if (!text.empty() && (text[0] == '|' || text[0] == '+')) {
      text.erase(0, 1);
    }
    while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  };
  strip(run);
  std::reverse(run.begin(), run.end());
  strip(run);
  std::reverse(run.begin(), run.end());
  return run;
}

// Text in the colour of its own background shows nothing.
bool Invisible(uint8_t attribute) { return (attribute & 0x0F) == ((attribute >> 4) & 0x07); }

// The corners of a single and of a double box, as DrawBox draws them.
constexpr const BoxGlyphs* kBoxKinds[] = {&kSingleBox, &kDoubleBox};

// The innermost box that holds the place (or heads over it), or -1.
int InnermostScreenBox(const std::vector<ScreenBox>& boxes, int row, int column, bool& heading) {
  int best = -1;
  heading = false;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    bool holds = boxes[i].Holds(row, column), heads = boxes[i].HeadsOver(row, column);
    if ((holds || heads) && (best < 0 || boxes[i].Area() < boxes[best].Area())) {
      best = static_cast<int>(i);
      heading = heads && !holds;
    }
  }
  return best;
}

}  // namespace

std::vector<ScreenBox> FindScreenBoxes(const Screen& screen) {
  std::vector<ScreenBox> boxes;
  auto at = [&](int row, int column) {
    const Cell& cell = screen.At(row, column);
    return cell.drawn ? cell.character : U' ';
  };
  for (const BoxGlyphs* kind : kBoxKinds) {
    for (int top = 0; top < kScreenRows; ++top) {
      for (int left = 0; left < kScreenColumns; ++left) {
        if (at(top, left) != kind->top_left) continue;
        int right = left + 1;
        while (right < kScreenColumns && at(top, right) != kind->top_right) ++right;
        int bottom = top + 1;
        while (bottom < kScreenRows && at(bottom, left) != kind->bottom_left) ++bottom;
        if (right < kScreenColumns && bottom < kScreenRows &&
            at(bottom, right) == kind->bottom_right)
          boxes.push_back({top, left, bottom, right});
      }
    }
  }
  return boxes;
}

std::vector<TextRun> RowRuns(const Screen& screen, int row, const std::vector<CellSpan>& left_out) {
  std::vector<TextRun> runs;
  std::string run;
  int start = 0, blanks = 0;
  auto end_run = [&](int end) {
    std::string text = WithoutRules(run);
    if (!text.empty()) runs.push_back({row, start, end, text});
    run.clear();
  };
  int last = 0;  // the column after the last character of the run
  for (int column = 0; column < kScreenColumns; ++column) {
    const Cell& cell = screen.At(row, column);
    bool read = cell.drawn && !Invisible(cell.attribute) && !LeftOut(left_out, row, column);
    if (cell.half == CellHalf::kRight) continue;  // its left half read it
    char32_t c = read ? cell.character : U' ';
    if (IsLineOrBlock(c)) {
      end_run(last);
      blanks = 0;
    } else if (IsBlankGlyph(c)) {
      if (++blanks == kBlanksBetweenRuns) end_run(last);
      if (!run.empty()) run.push_back(' ');
    } else {
      if (run.empty()) start = column;
      blanks = 0;
      char encoded[4];
      run.append(encoded, EncodeUtf8(c, encoded));
      last = column + CellWidth(c);
    }
  }
  end_run(last);
  return runs;
}

ReadingOrder ReadScreen(const Screen& screen, const std::vector<CellSpan>& left_out) {
  std::vector<TextRun> runs;
  for (int row = 0; row < kScreenRows; ++row) {
    std::vector<TextRun> on_row = RowRuns(screen, row, left_out);
    runs.insert(runs.end(), on_row.begin(), on_row.end());
  }
  ReadingOrder order;
  std::vector<ScreenBox> boxes = FindScreenBoxes(screen);
  order.headings.assign(boxes.size(), {});
  // Each run with the box it belongs to; a box's text is read together,
  // where its box begins, with its heading first.
  std::vector<std::vector<std::string>> inside(boxes.size());
  struct Item {
    int row, column;
    int box;  // -1: a run of its own
    std::string text;
  };
  std::vector<Item> items;
  std::vector<bool> placed(boxes.size(), false);
  for (const TextRun& run : runs) {
    bool heading = false;
    int box = InnermostScreenBox(boxes, run.row, run.column, heading);
    if (box < 0) {
      items.push_back({run.row, run.column, -1, run.text});
      continue;
    }
    if (heading && order.headings[static_cast<std::size_t>(box)].empty()) {
      order.headings[static_cast<std::size_t>(box)] = run.text;
      inside[static_cast<std::size_t>(box)].insert(inside[static_cast<std::size_t>(box)].begin(),
                                                   run.text);
    } else {
      inside[static_cast<std::size_t>(box)].push_back(run.text);
    }
    if (!placed[static_cast<std::size_t>(box)]) {
      placed[static_cast<std::size_t>(box)] = true;
      items.push_back({boxes[static_cast<std::size_t>(box)].top,
                       boxes[static_cast<std::size_t>(box)].left,
                       box,
                       {}});
    }
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  for (const Item& item : items) {
    if (item.box < 0) {
      order.lines.push_back(item.text);
      continue;
    }
    for (const std::string& text : inside[static_cast<std::size_t>(item.box)])
      order.lines.push_back(text);
  }
  order.boxes = std::move(boxes);
  return order;
}

std::vector<std::string> ReadingOrderLines(const Screen& screen,
                                           const std::vector<CellSpan>& left_out) {
  return ReadScreen(screen, left_out).lines;
}

const std::string* ReadingOrder::HeadingOver(int row, int column) const {
  bool heading = false;
  int box = InnermostScreenBox(boxes, row, column, heading);
  if (box < 0 || headings[static_cast<std::size_t>(box)].empty()) return nullptr;
  return &headings[static_cast<std::size_t>(box)];
}

}  // namespace qlix
