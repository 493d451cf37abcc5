#include "terminal/screenshot.h"

#include <array>
#include <cstdio>

#include "terminal/terminal_sequences.h"
#include "vocabulary/code_page.h"
#include "vocabulary/colours.h"

namespace qlix {
namespace {

std::string Utf8(char32_t character) {
  char encoded[4];
  return std::string(encoded, EncodeUtf8(character == 0 ? U' ' : character, encoded));
}

// What a cell adds to a line of text: its character, nothing for the right
// half of a wide character (its left half holds it).
std::string Glyph(const Cell& cell) {
  return cell.half == CellHalf::kRight ? std::string() : Utf8(cell.character);
}

// The byte of a box line or a block in the PC's character set, or 0.
uint8_t PcByte(char32_t character) {
  int byte = character >= 0x2500 && character < 0x2600 ? UnicodeToCp437(character) : -1;
  return byte < 0 ? 0 : static_cast<uint8_t>(byte);
}

std::string RenderText(const Screen& screen) {
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    std::string line;
    for (int column = 0; column < kScreenColumns; ++column) line += Glyph(screen.At(row, column));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string RenderAnsi(const Screen& screen) {
  std::string out;
  for (int row = 0; row < kScreenRows; ++row) {
    int pen = -1;
    for (int column = 0; column < kScreenColumns; ++column) {
      const Cell& cell = screen.At(row, column);
      if (cell.attribute != pen) terminal::AppendFullSgr(cell.attribute, out);
      pen = cell.attribute;
      out += Glyph(cell);
    }
    out.append(terminal::kResetPen).push_back('\n');
  }
  return out;
}

// --- SVG -----------------------------------------------------------------

constexpr int kCellWidth = 10;
constexpr int kCellHeight = 20;
constexpr double kRail = 1.5;  // half the distance between the two lines of a double line

std::string Colour(int pc_colour) {
  char text[8];
  std::snprintf(text, sizeof(text), "#%06X", kVgaPalette[static_cast<std::size_t>(pc_colour)]);
  return text;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

// The arms of a box-drawing character, from its cell's centre to its edges:
// 0 none, 1 a single line, 2 a double line; up, right, down, left.
using Arms = std::array<int, 4>;
enum { kUp, kRight, kDown, kLeft };

// 0xB3 to 0xDA, the code page's line characters.
constexpr std::array<Arms, 40> kBoxArms = {{
    {1, 0, 1, 0}, {1, 0, 1, 1}, {1, 0, 1, 2}, {2, 0, 2, 1},  // │ ┤ ╡ ╢
    {0, 0, 2, 1}, {0, 0, 1, 2}, {2, 0, 2, 2}, {2, 0, 2, 0},  // ╖ ╕ ╣ ║
    {0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 0, 1}, {1, 0, 0, 2},  // ╗ ╝ ╜ ╛
    {0, 0, 1, 1}, {1, 1, 0, 0}, {1, 1, 0, 1}, {0, 1, 1, 1},  // ┐ └ ┴ ┬
    {1, 1, 1, 0}, {0, 1, 0, 1}, {1, 1, 1, 1}, {1, 2, 1, 0},  // ├ ─ ┼ ╞
    {2, 1, 2, 0}, {2, 2, 0, 0}, {0, 2, 2, 0}, {2, 2, 0, 2},  // ╟ ╚ ╔ ╩
    {0, 2, 2, 2}, {2, 2, 2, 0}, {0, 2, 0, 2}, {2, 2, 2, 2},  // ╦ ╠ ═ ╬
    {1, 2, 0, 2}, {2, 1, 0, 1}, {0, 2, 1, 2}, {0, 1, 2, 1},  // ╧ ╨ ╤ ╥
    {2, 1, 0, 0}, {1, 2, 0, 0}, {0, 2, 1, 0}, {0, 1, 2, 0},  // ╙ ╘ ╒ ╓
    {2, 1, 2, 1}, {1, 2, 1, 2}, {1, 0, 0, 1}, {0, 1, 1, 0},  // ╫ ╪ ┘ ┌
}};

double Offset(int weight) { return weight == 2 ? kRail : 0; }

// One line of an arm: `side` is -1 or +1 for the two lines of a double arm
// (toward the arm's left or right as it runs out), 0 for a single one. It
// starts where it meets the lines across it and runs to the cell's edge.
std::string ArmLine(const Arms& arms, int arm, int side, double cx, double cy) {
  int left_of_run = (arm + 3) % 4, right_of_run = (arm + 1) % 4, behind = (arm + 2) % 4;
  double start = 0;
  if (side != 0) {
    int near = side < 0 ? left_of_run : right_of_run, far = side < 0 ? right_of_run : left_of_run;
    if (arms[near]) {
      start = Offset(arms[near]);  // stops at the near line of the arm on its side
    } else if (arms[behind]) {
      start = 0;  // runs on into the arm behind
    } else if (arms[far]) {
      start = -Offset(arms[far]);  // the outer line of a corner reaches the far line
    }
  } else if (!arms[behind] && (arms[left_of_run] || arms[right_of_run])) {
    bool both = arms[left_of_run] && arms[right_of_run];
    double across = std::max(Offset(arms[left_of_run]), Offset(arms[right_of_run]));
    start = both ? across : -across;
  }
  // Directions: up (0,-1), right (1,0), down (0,1), left (-1,0); the arm's
  // left side is its direction turned a quarter against the clock.
  const int dx[] = {0, 1, 0, -1}, dy[] = {-1, 0, 1, 0};
  double half = arm == kUp || arm == kDown ? kCellHeight / 2.0 : kCellWidth / 2.0;
  double ox = -dy[arm] * side * kRail, oy = dx[arm] * side * kRail;
  double x1 = cx + dx[arm] * start + ox, y1 = cy + dy[arm] * start + oy;
  double x2 = cx + dx[arm] * half + ox, y2 = cy + dy[arm] * half + oy;
  std::string d = "M";
  d.append(Number(x1)).append(" ").append(Number(y1));
  d.append("L").append(Number(x2)).append(" ").append(Number(y2));
  return d;
}

std::string BoxPath(char32_t character, double x, double y) {
  const Arms& arms = kBoxArms[PcByte(character) - 0xB3];
  double cx = x + kCellWidth / 2.0, cy = y + kCellHeight / 2.0;
  std::string d;
  for (int arm = 0; arm < 4; ++arm) {
    if (arms[arm] == 1) d += ArmLine(arms, arm, 0, cx, cy);
    if (arms[arm] == 2) d += ArmLine(arms, arm, -1, cx, cy) + ArmLine(arms, arm, 1, cx, cy);
  }
  return d;
}

bool IsBoxCharacter(char32_t character) {
  uint8_t c = PcByte(character);
  return c >= 0xB3 && c <= 0xDA;
}
bool IsBlockCharacter(char32_t character) {
  uint8_t c = PcByte(character);
  return (c >= 0xDB && c <= 0xDF) || (c >= 0xB0 && c <= 0xB2);
}

std::string Rect(double x, double y, double width, double height, const std::string& fill,
                 const std::string& extra = "") {
  return "<rect x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" width=\"" + Number(width) +
         "\" height=\"" + Number(height) + "\" fill=\"" + fill + "\"" + extra + "/>";
}

// Full, lower half, left half, right half, upper half, and the three shades.
std::string BlockRect(char32_t character, double x, double y, const std::string& fill) {
  uint8_t c = PcByte(character);
  double w = kCellWidth, h = kCellHeight;
  switch (c) {
    case 0xDB: return Rect(x, y, w, h, fill);
    case 0xDC: return Rect(x, y + h / 2, w, h / 2, fill);
    case 0xDD: return Rect(x, y, w / 2, h, fill);
    case 0xDE: return Rect(x + w / 2, y, w / 2, h, fill);
    case 0xDF: return Rect(x, y, w, h / 2, fill);
    default: return Rect(x, y, w, h, fill, " fill-opacity=\"" + Number((c - 0xAF) * 0.25) + "\"");
  }
}

// A cell's character as XML text: the three markup characters escaped, and
// a character that XML does not allow (U+FFFE, U+FFFF, a surrogate, a
// control) as U+FFFD, so that the file stays well-formed.
std::string Escaped(char32_t character) {
  if (character == '&') return "&amp;";
  if (character == '<') return "&lt;";
  if (character == '>') return "&gt;";
  bool allowed =
      (character >= 0x20 || character == '\t' || character == '\n' || character == '\r') &&
      !(character >= 0xD800 && character <= 0xDFFF) && character != 0xFFFE && character != 0xFFFF &&
      character <= 0x10FFFF;
  return Utf8(allowed ? character : U'\uFFFD');
}

constexpr std::string_view kBlink =
    "<animate attributeName=\"visibility\" values=\"visible;hidden\" dur=\"1.6s\" "
    "repeatCount=\"indefinite\" calcMode=\"discrete\"/>";

// The backgrounds of a row, a rectangle per run of one colour on black.
void SvgBackgrounds(const Screen& screen, int row, std::string& out) {
  for (int column = 0; column < kScreenColumns;) {
    int background = Background(screen.At(row, column).attribute);
    int end = column + 1;
    while (end < kScreenColumns && Background(screen.At(row, end).attribute) == background) ++end;
    if (background != 0)
      out += Rect(column * kCellWidth, row * kCellHeight, (end - column) * kCellWidth, kCellHeight,
                  Colour(background)) +
             "\n";
    column = end;
  }
}

// The foregrounds of a row: text runs of one colour, each glyph placed at
// its column; line and block characters drawn as shapes.
void SvgForegrounds(const Screen& screen, int row, std::string& out) {
  double y = row * kCellHeight;
  for (int column = 0; column < kScreenColumns;) {
    const Cell& cell = screen.At(row, column);
    double x = column * kCellWidth;
    std::string fill = Colour(Foreground(cell.attribute));
    std::string blink = Blinks(cell.attribute) ? std::string(kBlink) : "";
    if (IsBlankGlyph(cell.character) || cell.half == CellHalf::kRight) {
      ++column;
      continue;
    }
    if (cell.half == CellHalf::kLeft) {  // a wide character: its two cells, alone
      out += "<text x=\"" + Number(x + kCellWidth) + "\" y=\"" + Number(y + 15) + "\" fill=\"" +
             fill + "\" textLength=\"" + Number(2 * kCellWidth) + "\">" + blink +
             Escaped(cell.character) + "</text>\n";
      column += 2;
      continue;
    }
    if (IsBoxCharacter(cell.character) || IsBlockCharacter(cell.character)) {
      std::string shape = IsBoxCharacter(cell.character)
                              ? "<path d=\"" + BoxPath(cell.character, x, y) + "\" stroke=\"" +
                                    fill + "\" stroke-width=\"1.2\" fill=\"none\"/>"
                              : BlockRect(cell.character, x, y, fill);
      out += blink.empty() ? shape + "\n" : "<g>" + blink + shape + "</g>\n";
      ++column;
      continue;
    }
    std::string xs, glyphs;
    int end = column;
    for (; end < kScreenColumns; ++end) {
      const Cell& next = screen.At(row, end);
      if (next.attribute != cell.attribute || IsBlankGlyph(next.character) ||
          next.half != CellHalf::kWhole || IsBoxCharacter(next.character) ||
          IsBlockCharacter(next.character))
        break;
      if (!xs.empty()) xs += ' ';
      xs += Number(end * kCellWidth + kCellWidth / 2.0);
      glyphs += Escaped(next.character);
    }
    out += "<text x=\"" + xs + "\" y=\"" + Number(y + 15) + "\" fill=\"" + fill + "\">" + blink +
           glyphs + "</text>\n";
    column = end;
  }
}

std::string RenderSvg(const Screen& screen) {
  int width = kScreenColumns * kCellWidth, height = kScreenRows * kCellHeight;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\">\n";
  out += Rect(0, 0, width, height, Colour(0)) + "\n";
  for (int row = 0; row < kScreenRows; ++row) SvgBackgrounds(screen, row, out);
  out +=
      "<g font-family=\"DejaVu Sans Mono, Menlo, Consolas, Liberation Mono, monospace\" "
      "font-size=\"16\" text-anchor=\"middle\">\n";
  for (int row = 0; row < kScreenRows; ++row) SvgForegrounds(screen, row, out);
  out += "</g>\n";
  if (screen.cursor_visible && screen.cursor_known &&
      Screen::OnScreen(screen.cursor_row, screen.cursor_column)) {
    const Cell& cell = screen.At(screen.cursor_row, screen.cursor_column);
    out += Rect(screen.cursor_column * kCellWidth, (screen.cursor_row + 1) * kCellHeight - 3,
                kCellWidth, 2, Colour(Foreground(cell.attribute)), " class=\"cursor\"") +
           "\n";
  }
  return out + "</svg>\n";
}

}  // namespace

ScreenshotFormat ScreenshotFormatFor(std::string_view path) {
  // The ending in any case: SHOT.TXT is text as shot.txt is.
  auto ends_with = [&](std::string_view ending) {
    if (path.size() < ending.size()) return false;
    std::string_view tail = path.substr(path.size() - ending.size());
    for (std::size_t i = 0; i < ending.size(); ++i) {
      char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] + 32) : tail[i];
      if (c != ending[i]) return false;
    }
    return true;
  };
  if (ends_with(".txt")) return ScreenshotFormat::kText;
  if (ends_with(".svg")) return ScreenshotFormat::kSvg;
  return ScreenshotFormat::kAnsi;
}

std::string RenderScreenshot(const Screen& screen, ScreenshotFormat format) {
  switch (format) {
    case ScreenshotFormat::kText: return RenderText(screen);
    case ScreenshotFormat::kSvg: return RenderSvg(screen);
    case ScreenshotFormat::kAnsi: return RenderAnsi(screen);
  }
  return {};
}

}  // namespace qlix
