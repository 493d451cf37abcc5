/*
 * Turns environment values into console settings, with an empty variable treated like an unset one
 * throughout. The colour and line mode checks call getenv themselves; the other settings are
 * worked out from values the caller passes in. A number or code page that can't be used never
 * stops the program: the function falls back and reports it through `ignored`, which it resets on
 * entry.
 */
#include "platform/consoles/console_settings.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "vocabulary/text.h"

namespace qlix {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

bool WantsNoColour() { return IsSet("NO_COLOR"); }

std::optional<int> TimeoutFactor(const char* value, bool& ignored) {
  ignored = false;
  if (!value || !*value) return std::nullopt;
  int factor = 0;
  for (const char* p = value; *p; ++p) {
    // Testing the limit before each further digit keeps `factor` at 1009 or less, so a long string
    // of digits can't overflow.
    if (*p < '0' || *p > '9' || factor > 100) {
      ignored = true;
      return std::nullopt;
    }
    factor = factor * 10 + (*p - '0');
  }
  // The loop tests only what came before each digit, so the last one needs this: "101" leaves it
  // with 101.
  if (factor > 100) {
    ignored = true;
    return std::nullopt;
  }
  return factor;
}

const CodePageTable& CodePageSetting(const char* value, int console_code_page, bool& ignored) {
  ignored = false;
  if (!value || !*value) return Cp437Page();
  // As people write it: cmd keeps the blank before a line's end.
  std::string_view text = value;
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  if (text.empty()) return Cp437Page();
  if (SameIgnoringCase(text, "console")) {
    // An unlisted console page gives 437 without setting `ignored`, since the word itself was
    // understood.
    const CodePageTable* page = FindCodePage(console_code_page);
    return page ? *page : Cp437Page();
  }
  if (SameIgnoringCase(text, "utf-8") || SameIgnoringCase(text, "utf8"))
    return *FindCodePage(kUtf8CodePage);
  int number = 0;
  // Five digits reach at most 99999, which fits an int.
  bool digits = text.size() <= 5;
  for (char c : text) digits = digits && c >= '0' && c <= '9';
  if (digits)
    for (char c : text) number = number * 10 + (c - '0');
  const CodePageTable* page = digits ? FindCodePage(number) : nullptr;
  ignored = page == nullptr;
  return page ? *page : Cp437Page();
}

Switch ReadSwitch(const char* value) {
  if (!value || !*value) return Switch::kUnset;
  // Blanks are not trimmed here, so "0 " counts as on.
  for (std::string_view off : {"0", "false", "no", "off"})
    if (SameIgnoringCase(value, off)) return Switch::kOff;
  return Switch::kOn;
}

bool WantsLineMode(bool has_terminal, bool dumb_keyboard, bool test_keys) {
  Switch own = ReadSwitch(std::getenv("QLIX_ACCESSIBLE"));
  if (own != Switch::kUnset || test_keys) return own == Switch::kOn;
  return has_terminal && (ReadSwitch(std::getenv("ACCESSIBLE")) == Switch::kOn || dumb_keyboard);
}

bool ErasesInPenColours(const char* sty, const char* term, const char* tmux) {
  // STY is tested first, so it decides even when TMUX is set too.
  if (sty && *sty) return false;
  if (tmux && *tmux) return true;
  std::string_view name = term ? term : "";
  // GNU screen's own names: screen, screen-256color, and screen.xterm-256color,
  // which it sets when started from such a terminal.
  bool screen = name == "screen" || name.starts_with("screen-") || name.starts_with("screen.");
  return !(screen || name == "vt100" || name == "vt220" || name == "ansi");
}

LocaleCharset CharsetOfLocale(const char* lc_all, const char* lc_ctype, const char* lang) {
  const char* name = nullptr;
  for (const char* value : {lc_all, lc_ctype, lang})
    if (value && *value) {
      name = value;
      break;
    }
  if (!name) return LocaleCharset::kUtf8;
  std::string_view locale = name;
  if (locale == "C" || locale == "POSIX") return LocaleCharset::kSevenBit;
  std::string lower;
  for (char c : locale)
    lower.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  if (lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos)
    return LocaleCharset::kUtf8;
  // language_TERRITORY.codeset@modifier: a codeset that is not UTF-8.
  std::size_t dot = lower.find('.');
  // "de_DE.ISO-8859-1" is seven-bit; "de_DE@euro" has no codeset, nor has a name whose dot ends it
  // or stands right before the "@", so these are left to kAsk.
  if (dot != std::string::npos && dot + 1 < lower.size() && lower[dot + 1] != '@')
    return LocaleCharset::kSevenBit;
  return LocaleCharset::kAsk;
}

}  // namespace qlix
