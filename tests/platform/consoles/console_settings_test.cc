/*
 * Checks the functions that turn the text of environment variables into console settings: how the
 * terminal erases, on/off switches, the timeout factor, the locale's character set and the code
 * page. The tests pass the values as arguments instead of setting variables, with null for one
 * that isn't set. In these tables an empty string counts the same as null. A factor or code page
 * that can't be used falls back to the default and is reported through the `ignored` flag.
 */
#include "platform/consoles/console_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "vocabulary/code_page_tables.h"

namespace qlix {
namespace {

TEST(ConsoleSettings, WhichTerminalsEraseInThePensColours) {
  // A non-empty STY decides before the terminal's name does: xterm inside GNU screen doesn't fill.
  // TMUX works the other way, and turns a name that begins with screen back into one that fills.
  struct Case {
    const char* sty;
    const char* term;
    const char* tmux;
    bool fills;
  } cases[] = {
      {nullptr, "xterm-256color", nullptr, true},
      {nullptr, "linux", nullptr, true},
      {"1234.pts-0.host", "xterm", nullptr, false},  // inside GNU screen
      {"", "xterm", nullptr, true},
      {nullptr, "screen", nullptr, false},
      {nullptr, "screen-256color", nullptr, false},
      {nullptr, "screen.xterm-256color", nullptr, false},  // screen started from xterm-256color
      {nullptr, "screen-256color", "/tmp/tmux-0/default,1,0", true},  // tmux says screen too
      {nullptr, "screen", "", false},
      {nullptr, "vt100", nullptr, false},
      {nullptr, "vt220", nullptr, false},
      {nullptr, "ansi", nullptr, false},
      {nullptr, "screenx", nullptr, true},
      {nullptr, nullptr, nullptr, true},
  };
  // The name must be "screen" alone or go on with '-' or '.', so "screenx" counts as another
  // terminal. In the failure text "-" marks null, which keeps it apart from an empty string.
  for (const Case& c : cases)
    EXPECT_EQ(ErasesInPenColours(c.sty, c.term, c.tmux), c.fills)
        << (c.sty ? c.sty : "-") << " " << (c.term ? c.term : "-") << " "
        << (c.tmux ? c.tmux : "-");
}

TEST(ConsoleSettings, SwitchesReadAsBooleans) {
  // Letter case doesn't matter, as "No" and "OFF" show. Unset is a third answer and not the same
  // as off, so a caller can keep its own default.
  struct Case {
    const char* value;
    Switch reads;
  } cases[] = {{nullptr, Switch::kUnset}, {"", Switch::kUnset}, {"0", Switch::kOff},
               {"false", Switch::kOff},   {"No", Switch::kOff}, {"OFF", Switch::kOff},
               {"1", Switch::kOn},        {"yes", Switch::kOn}, {"true", Switch::kOn}};
  for (const Case& c : cases) EXPECT_EQ(ReadSwitch(c.value), c.reads) << (c.value ? c.value : "-");
}

TEST(ConsoleSettings, TheTimeoutFactorIsAWholeNumberUpTo100) {
  struct Case {
    const char* value;
    std::optional<int> factor;
    // An unset factor and a rejected one both give no value; this flag is what tells them apart. A
    // factor of 0 is a value of its own, not a missing one.
    bool ignored;
  } cases[] = {{nullptr, std::nullopt, false},
               {"", std::nullopt, false},
               {"0", 0, false},
               {"10", 10, false},
               {"100", 100, false},
               {"101", std::nullopt, true},
               {"1.5", std::nullopt, true},
               {"-1", std::nullopt, true},
               {"ten", std::nullopt, true}};
  for (const Case& c : cases) {
    // Starts as false for each row, so a rejected value can't make the next row look ignored.
    bool ignored = false;
    EXPECT_EQ(TimeoutFactor(c.value, ignored), c.factor) << (c.value ? c.value : "-");
    EXPECT_EQ(ignored, c.ignored) << (c.value ? c.value : "-");
  }
}

TEST(ConsoleSettings, TheLocalesCharsetByItsName) {
  using enum LocaleCharset;
  // The variables stand in their order of rank. An empty LC_ALL passes the question on to
  // LC_CTYPE, while "C" there settles it although LANG names UTF-8.
  struct Case {
    const char* lc_all;
    const char* lc_ctype;
    const char* lang;
    LocaleCharset charset;
  } cases[] = {
      {nullptr, nullptr, nullptr, kUtf8},  // none: a container's UTF-8 terminal
      {"", "", "", kUtf8},
      {"C", nullptr, "en_US.UTF-8", kSevenBit},  // the first that is set wins
      {"", "POSIX", "en_US.UTF-8", kSevenBit},
      {nullptr, nullptr, "en_US.UTF-8", kUtf8},  // installed or not
      {nullptr, nullptr, "de_DE.utf8", kUtf8},
      {"C.UTF-8", nullptr, nullptr, kUtf8},
      {nullptr, "fr_FR.Utf-8@euro", nullptr, kUtf8},
      {nullptr, nullptr, "en_US.ISO-8859-1", kSevenBit},
      {nullptr, nullptr, "ru_RU.KOI8-R", kSevenBit},
      {nullptr, nullptr, "en_US", kAsk},
      {nullptr, nullptr, "de_DE@euro", kAsk},
  };
  // The charset is the part between '.' and '@', in any letter case: "fr_FR.Utf-8@euro" is UTF-8.
  // "de_DE@euro" has no such part, so its name can't answer and the result is kAsk.
  for (const Case& c : cases)
    EXPECT_EQ(CharsetOfLocale(c.lc_all, c.lc_ctype, c.lang), c.charset)
        << (c.lc_all ? c.lc_all : "-") << " " << (c.lc_ctype ? c.lc_ctype : "-") << " "
        << (c.lang ? c.lang : "-");
}

// QLIX_CODEPAGE: a number in the list, or the console's own page when it is
// in the list; anything else is 437, said once as ignored.
TEST(ConsoleSettings, TheCodePageOfByteScripts) {
  struct Case {
    const char* value;
    // Counts when the value is "console". The first rows pass 850 here and still expect 437, so
    // the console's page isn't taken unasked.
    int console_page;
    int page;
    bool ignored;
  } cases[] = {
      {nullptr, 850, 437, false},   {"", 850, 437, false},        {"850", 437, 850, false},
      {"1252", 437, 1252, false},   {"console", 866, 866, false}, {"console", 65001, 65001, false},
      {"874", 437, 437, true},      {"cp850", 437, 437, true},    {"8500000", 437, 437, true},
      {" 850", 437, 850, false},    {"850 ", 437, 850, false},    {"CONSOLE", 852, 852, false},
      {"65001", 437, 65001, false}, {"UTF-8", 437, 65001, false}, {"utf8", 437, 65001, false},
      {"console", 437, 437, false}, {"   ", 437, 437, false},
  };
  // Blanks around a value are cut, so " 850" is 850 and a value of blanks alone is like none, with
  // nothing ignored. The rest must match as a whole: "8500000" and "cp850" aren't read as 850.
  for (const Case& c : cases) {
    bool ignored = false;
    EXPECT_EQ(CodePageSetting(c.value, c.console_page, ignored).number, c.page)
        << (c.value ? c.value : "-");
    EXPECT_EQ(ignored, c.ignored) << (c.value ? c.value : "-");
  }
}

}  // namespace
}  // namespace qlix
