/*
 * Checks how ParseKeyScript turns a line of key names, characters, quoted text, waits and
 * screenshots into a list of items. A key item holds the bytes a terminal would send, so the tests
 * either compare those bytes or pass them through DecodeKey to get a key code. Parsed serves the
 * texts that must be accepted, and the last test calls the parser directly for those it must
 * refuse.
 */
#include "terminal/key_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "terminal/key_decoder.h"
#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// Uses EXPECT_TRUE because the ASSERT macros need a function returning void. After a failed parse
// the caller still gets a list, perhaps a short one.
std::vector<ScriptedItem> Parsed(const std::string& text) {
  std::vector<ScriptedItem> items;
  std::string unknown;
  EXPECT_TRUE(ParseKeyScript(text, items, unknown)) << text << ": " << unknown;
  return items;
}

KeyCode KeyOf(const ScriptedItem& item) { return DecodeKey(item.bytes, {true, true}).key; }

// Each name gives the key a terminal's keyboard gives for it.
TEST(KeyScript, EveryNameIsTheKeyTheKeyboardGives) {
  // The mixed spellings show that letter case does not matter. F1 to F10 run on from 0x3B, so F5
  // is 0x3B + 4 = 0x3F, but F11 starts again at 0x85.
  struct Case {
    const char* name;
    KeyCode key;
  } cases[] = {
      {"Up", key::kUp},
      {"down", key::kDown},
      {"LEFT", key::kLeft},
      {"Right", key::kRight},
      {"Home", key::kHome},
      {"End", key::kEnd},
      {"PgUp", key::kPgUp},
      {"PgDn", key::kPgDn},
      {"Ins", key::kInsert},
      {"Del", key::kDelete},
      {"Enter", key::kEnter},
      {"Esc", key::kEsc},
      {"Tab", '\t'},
      {"Space", ' '},
      {"Backspace", key::kBackspace},
      {"F1", key::kExtended | 0x3B},
      {"F5", key::kExtended | 0x3F},
      {"F10", key::kExtended | 0x44},
      {"F11", key::kExtended | 0x85},
      {"f12", key::kExtended | 0x86},
  };
  for (const Case& c : cases) {
    std::vector<ScriptedItem> items = Parsed(c.name);
    // Stops the test before items[0] could be read from an empty list.
    ASSERT_EQ(items.size(), 1u) << c.name;
    EXPECT_EQ(KeyOf(items[0]), c.key) << c.name;
  }
}

TEST(KeyScript, CharactersTextsAndWaits) {
  // Quoted text becomes one item per character, a doubled quote giving one quote, so this part
  // makes five items. É is two bytes but one item.
  std::vector<ScriptedItem> items = Parsed("  p\t3 \xC3\x89 \"a b\"\"c\" Wait 1.5  wait 2 Enter ");
  std::vector<std::string> bytes;
  // A wait is shown as '~' to keep its place in the compared list; its length is checked
  // separately below.
  for (const ScriptedItem& item : items) bytes.push_back(item.IsWait() ? "~" : item.bytes);
  EXPECT_EQ(bytes, (std::vector<std::string>{"p", "3", "\xC3\x89", "a", " ", "b", "\"", "c", "~",
                                             "~", "\r"}));
  EXPECT_EQ(items[8].wait_ms, 1500);
  EXPECT_EQ(items[9].wait_ms, 2000);
  EXPECT_EQ(KeyOf(items[2]), U'É');
  EXPECT_TRUE(Parsed("").empty());
}

// Control keys as the line mode's editing reads them, and screenshots
// between the keys: the item after Shot is the file's name, quoted or not.
TEST(KeyScript, ControlKeysAndShots) {
  // A control key's byte is the letter's place in the alphabet: U is the 21st, 0x15. Shot and its
  // name form one item, so four control keys, three shots and the final 1 make eight.
  std::vector<ScriptedItem> items =
      Parsed("Ctrl-A ctrl-h CTRL-U Ctrl-z Shot mid.txt shot \"my shot.svg\" Shot \"a\"\"b\" 1");
  ASSERT_EQ(items.size(), 8u);
  EXPECT_EQ(items[0].bytes, "\x01");
  EXPECT_EQ(items[1].bytes, "\x08");
  EXPECT_EQ(items[2].bytes, "\x15");
  EXPECT_EQ(items[3].bytes, "\x1a");
  EXPECT_EQ(items[4].shot, "mid.txt");
  EXPECT_EQ(items[5].shot, "my shot.svg");
  // As a file name, quoted text stays whole instead of being split into characters.
  EXPECT_EQ(items[6].shot, "a\"b");
  EXPECT_TRUE(items[4].bytes.empty() && !items[4].IsWait() && items[4].IsShot());
  EXPECT_EQ(items[7].bytes, "1");
}

TEST(KeyScript, AnUnknownItemIsNamed) {
  // When Wait or Shot lacks a usable argument, the keyword is reported and not the argument: 'Wait
  // x' names Wait. An unquoted word such as 'ab' is not split into keys.
  struct Case {
    const char* text;
    const char* unknown;
  } cases[] = {{"Down Dwn Enter", "Dwn"},
               {"Wait", "Wait"},
               {"Wait x", "Wait"},
               {"F13", "F13"},
               {"ab", "ab"},
               {"Wait 1.2.3", "Wait"},
               {"Shot", "Shot"},
               {"Shot \"\"", "Shot"},
               {"Ctrl-1", "Ctrl-1"},
               {"Ctrl-", "Ctrl-"}};
  for (const Case& c : cases) {
    std::vector<ScriptedItem> items;
    std::string unknown;
    EXPECT_FALSE(ParseKeyScript(c.text, items, unknown)) << c.text;
    EXPECT_EQ(unknown, c.unknown) << c.text;
  }
}

}  // namespace
}  // namespace qlix
