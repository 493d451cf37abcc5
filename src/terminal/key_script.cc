/*
 * Turns a script written as text into the list of keys, waits and shots that a scripted console
 * replays. ParseKeyScript takes one word at a time from NextWord and tries its meanings in a fixed
 * order: wait, shot, a control letter, a quoted text, a single character and last the table of
 * names. Items are appended as soon as they are understood, so after a failure the caller's vector
 * still holds those that came before the bad word. No state is kept between calls.
 */
#include "terminal/key_script.h"

#include <cstring>

#include "vocabulary/text.h"

namespace qlix {
namespace {

struct KeyName {
  const char* name;
  const char* bytes;
};

// What xterm sends for each named key.
constexpr KeyName kNames[] = {
    {"up", "\x1b[A"},    {"down", "\x1b[B"},  {"right", "\x1b[C"},   {"left", "\x1b[D"},
    {"home", "\x1b[H"},  {"end", "\x1b[F"},   {"pgup", "\x1b[5~"},   {"pgdn", "\x1b[6~"},
    {"ins", "\x1b[2~"},  {"del", "\x1b[3~"},  {"enter", "\r"},       {"esc", "\x1b"},
    {"tab", "\t"},       {"space", " "},      {"backspace", "\x7f"}, {"f1", "\x1bOP"},
    {"f2", "\x1bOQ"},    {"f3", "\x1bOR"},    {"f4", "\x1bOS"},      {"f5", "\x1b[15~"},
    {"f6", "\x1b[17~"},  {"f7", "\x1b[18~"},  {"f8", "\x1b[19~"},    {"f9", "\x1b[20~"},
    {"f10", "\x1b[21~"}, {"f11", "\x1b[23~"}, {"f12", "\x1b[24~"},
};

bool IsSeparator(char c) { return c == ' ' || c == '\t'; }

// The length of the UTF-8 character that starts `text`, or 0 when it is not one.
std::size_t CharacterLength(std::string_view text) {
  // The text must not be empty, since its first byte is read before any test.
  auto lead = static_cast<unsigned char>(text[0]);
  // The tests run from the highest lead down, so E2h gives 3; a continuation byte (80h to BFh)
  // cannot start a character and gives 0.
  std::size_t n = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
  if (n == 0 || n > text.size()) return 0;
  for (std::size_t i = 1; i < n; ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  return n;
}

// Seconds written as digits with at most one '.', in milliseconds; -1 when not.
int64_t WaitMs(std::string_view number) {
  if (number.empty()) return -1;
  // The first digit after the dot is worth 100 ms, the next 10, then 1; after that scale is 0 and
  // further digits are checked but add nothing. "1.2345" gives 1000 + 200 + 30 + 4 = 1234.
  int64_t whole = 0, thousandths = 0, scale = 100;
  bool after_dot = false, digits = false;
  for (char c : number) {
    if (c == '.' && !after_dot) {
      after_dot = true;
      continue;
    }
    if (c < '0' || c > '9') return -1;
    digits = true;
    if (!after_dot) {
      whole = whole * 10 + (c - '0');
      // Tested after each digit, so a long run of digits is refused before it can overflow.
      if (whole > 1000000) return -1;
    } else if (scale > 0) {
      thousandths += (c - '0') * scale;
      scale /= 10;
    }
  }
  // A lone "." has no digit and is refused, while "5." gives 5000 and ".5" gives 500.
  return digits ? whole * 1000 + thousandths : -1;
}

// The next word of `text` from `at`: a quoted text runs to its closing quote.
std::string_view NextWord(std::string_view text, std::size_t& at) {
  while (at < text.size() && IsSeparator(text[at])) ++at;
  std::size_t start = at;
  if (at < text.size() && text[at] == '"') {
    for (++at; at < text.size(); ++at) {
      if (text[at] != '"') continue;
      // A doubled quote belongs to the text, so both are passed over and the search for the
      // closing quote goes on.
      if (at + 1 < text.size() && text[at + 1] == '"') {
        ++at;
        continue;
      }
      // The closing quote is part of the word, and the next word may follow it without a blank:
      // "a"b is two words.
      ++at;
      break;
    }
    return text.substr(start, at - start);
  }
  while (at < text.size() && !IsSeparator(text[at])) ++at;
  return text.substr(start, at - start);
}

// A wait of -1 and an empty shot are what mark an item as a key.
ScriptedItem KeyItem(std::string bytes) { return {std::move(bytes), -1, {}}; }

// The text of a quoted word, "" read as one quote.
std::string Unquoted(std::string_view word) {
  std::string out;
  std::string_view inside = word.substr(1, word.size() - 2);
  for (std::size_t i = 0; i < inside.size(); ++i) {
    // The first quote of a pair is skipped and the second kept, so a""b inside the quotes becomes
    // a"b.
    if (inside[i] == '"') ++i;
    if (i < inside.size()) out.push_back(inside[i]);
  }
  return out;
}

bool IsQuoted(std::string_view word) {
  // The size test keeps a lone quote from serving as both ends; ParseKeyScript then takes it as a
  // single character.
  return word.size() >= 2 && word.front() == '"' && word.back() == '"';
}

// Ctrl-A to Ctrl-Z: the control byte, or 0.
char ControlByte(std::string_view word) {
  if (word.size() != 6 || !SameIgnoringCase(word.substr(0, 5), "ctrl-")) return 0;
  // Setting bit 20h folds capitals to small letters: Ctrl-C gives 'c' - 'a' + 1 = 3.
  char letter = static_cast<char>(word[5] | 0x20);
  return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 1) : 0;
}

}  // namespace

bool ParseKeyScript(std::string_view text, std::vector<ScriptedItem>& items, std::string& unknown) {
  std::size_t at = 0;
  for (;;) {
    std::string_view word = NextWord(text, at);
    // Only the end of the text gives an empty word, because "" still comes with its two quotes.
    if (word.empty()) return true;
    if (SameIgnoringCase(word, "wait")) {
      // The argument is read through a copy of the position, which is taken over once the argument
      // proves good.
      std::size_t after = at;
      int64_t ms = WaitMs(NextWord(text, after));
      if (ms < 0) {
        unknown = std::string(word);
        return false;
      }
      at = after;
      items.push_back({{}, ms, {}});
      continue;
    }
    if (SameIgnoringCase(word, "shot")) {
      std::size_t after = at;
      std::string_view name = NextWord(text, after);
      std::string shot = IsQuoted(name) ? Unquoted(name) : std::string(name);
      // A shot without a name, or named "", is refused: with an empty name the item would not
      // count as a shot.
      if (shot.empty()) {
        unknown = std::string(word);
        return false;
      }
      at = after;
      items.push_back({{}, -1, std::move(shot)});
      continue;
    }
    if (char control = ControlByte(word)) {
      items.push_back(KeyItem(std::string(1, control)));
      continue;
    }
    if (IsQuoted(word)) {
      std::string_view inside = word.substr(1, word.size() - 2);
      for (std::size_t i = 0; i < inside.size();) {
        if (inside[i] == '"') ++i;  // "" is one quote
        if (i >= inside.size()) break;
        std::size_t n = CharacterLength(inside.substr(i));
        if (n == 0) {
          unknown = std::string(word);
          return false;
        }
        // Each character becomes an item of its own, since the console takes one item as one whole
        // key.
        items.push_back(KeyItem(std::string(inside.substr(i, n))));
        i += n;
      }
      continue;
    }
    if (CharacterLength(word) == word.size()) {
      items.push_back(KeyItem(std::string(word)));
      continue;
    }
    bool named = false;
    for (const KeyName& key : kNames) {
      if (SameIgnoringCase(word, key.name)) {
        items.push_back(KeyItem(key.bytes));
        named = true;
        break;
      }
    }
    if (!named) {
      unknown = std::string(word);
      return false;
    }
  }
}

}  // namespace qlix
