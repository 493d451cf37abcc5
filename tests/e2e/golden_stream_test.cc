// The exact bytes that menu walks send, on the terminal and on the DOS output
// path, against streams kept in tests/e2e/golden: a change to how the screen
// reaches the terminal shows here byte for byte. QLIX_GOLDEN_WRITE=1 writes
// the streams anew (then check them with a diff before committing).
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "e2e/terminal_test.h"

namespace qlix::e2e {
namespace {

using GoldenStreamTest = TerminalTest;

const char kColumn[] =
    "CLEA\r\n@ 5,10 PROMPT 'Edit'\r\n@ 6,10 PROMPT 'Print'\r\n@ 7,10 PROMPT 'Exit'\r\nMENU\r\n";
const char kRow[] =
    "CLEA\r\n@ 5,10 PROMPT 'One'\r\n@ 5,30 PROMPT 'Two'\r\n@ 5,50 PROMPT 'Three'\r\nMENU\r\n";
const char kGrid[] =
    "CLEA\r\nSET COLOR TO 31\r\n@ 0,0 SAY 'Grid'\r\nSET COLOR TO 7\r\n@ 2,2 TO 9,60 DOUBLE\r\n"
    "@ 5,10 PROMPT 'Alpha'\r\n@ 5,40 PROMPT 'Beta'\r\n@ 6,10 PROMPT 'Gamma'\r\n@ 6,40 PROMPT "
    "'Delta'\r\nMENU\r\n";
const char kOne[] = "CLEA\r\n@ 3,3 PROMPT 'Only'\r\nMENU\r\n";

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares `bytes` with the kept stream `name`, or keeps them when asked to.
void ExpectGolden(const std::string& name, const std::string& bytes) {
  fs::path path = fs::path(QLIX_SOURCE_DIR) / "tests" / "e2e" / "golden" / (name + ".bytes");
  if (std::getenv("QLIX_GOLDEN_WRITE")) {
    std::ofstream(path, std::ios::binary) << bytes;
    return;
  }
  ASSERT_TRUE(fs::exists(path)) << path;
  EXPECT_EQ(Contents(path), bytes) << name;
}

struct Walk {
  const char* name;
  const char* statements;
  std::vector<std::string> keys;  // each sent once the screen is quiet
  int exit_code;
};

const Walk kWalks[] = {
    {"column", kColumn, {"\x1b[B", "\x1b[B", "\x1b[B", "\x1b[A", "\r"}, 3},
    {"row", kRow, {"\x1b[C", "\x1b[C", "\x1b[D", "\x1b[D", "\x1b[D", "\r"}, 3},
    {"grid",
     kGrid,
     {"\x1b[B", "\x1b[C", "\x1b[A", "\x1b[D", "\x1b[F", "\x1b[H", "\x1b[B", "\r"},
     2},
    {"home-end", kColumn, {"\x1b[F", "\x1b[H", "\x1b[H", "\x1b[F", "\r"}, 3},
    {"first-letter", kGrid, {"\x1b[B", "g"}, 3},
    {"esc", kColumn, {"\x1b[B", "\x1b\x1b"}, 255},
    {"ignored-keys", kColumn, {"\x1b[6~", "\x1bOP", "x", "\x1b[B", "\r"}, 2},
    {"one-prompt", kOne, {"\x1b[B", "\x1b[A", "\x1b[C", "\r"}, 1},
};

// Sends the walk's keys, each once the screen is quiet, and waits for the end.
void RunWalk(PtyTerminal& t, const Walk& walk) {
  t.WaitQuiet();
  // Each key's drawing goes out before the next key is read, so the
  // stream does not depend on how long the test waits between keys.
  for (const std::string& key : walk.keys) {
    t.Send(key);
    t.WaitQuiet(30, 200);
  }
  int status = t.WaitExit();
  ASSERT_TRUE(WIFEXITED(status)) << walk.name;
  EXPECT_EQ(WEXITSTATUS(status), walk.exit_code) << walk.name;
}

TEST_F(GoldenStreamTest, MenuWalksOnTheTerminal) {
  for (const Walk& walk : kWalks) {
    PtyTerminal t;
    StartScript(t, walk.statements);
    RunWalk(t, walk);
    ExpectGolden("terminal-" + std::string(walk.name), t.received());
  }
}

TEST_F(GoldenStreamTest, MenuWalksOnTheDosOutputPath) {
  for (const Walk& walk : kWalks) {
    PtyTerminal t;
    StartScript(t, "SET SCREENIO TO DOS\r\n" + std::string(walk.statements),
                (dir_ / "stdout.bin").string());
    RunWalk(t, walk);
    ExpectGolden("dos-" + std::string(walk.name), Contents(dir_ / "stdout.bin"));
  }
}

}  // namespace
}  // namespace qlix::e2e
