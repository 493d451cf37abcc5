/*
 * Feeds KeyReader through a real pipe and compares the key codes that Next returns. Escape
 * sequences come out as single keys, and cursor reports are taken out of the stream instead of
 * being read as keys. KeySource decides how a line feed reads, and closing the write end makes the
 * end of input, which Next gives as Esc. Where bytes must arrive while a read is under way, a
 * second thread writes them.
 */
#include "platform/input/key_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <thread>
#include <vector>

#include "vocabulary/key_codes.h"

namespace qlix {
namespace {

// Owns both ends of a pipe. The write end is -1 once it has been closed, so the destructor does
// not close a descriptor number that may by then belong to something else.
struct Pipe {
  Pipe() { EXPECT_EQ(pipe(fds), 0); }
  ~Pipe() {
    close(fds[0]);
    if (fds[1] >= 0) close(fds[1]);
  }
  void Write(const std::string& bytes) {
    ASSERT_EQ(write(fds[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  void CloseWriter() {
    close(fds[1]);
    fds[1] = -1;
  }
  int fds[2];
};

TEST(KeyReader, KeysBeforeACursorReportStayInOrder) {
  Pipe p;
  KeyReader reader(p.fds[0], KeySource::kTerminal);
  // Rows and columns in a report count from 1, so 5;10 becomes row 4, column 9. The wait has to
  // read past a, Down and b to reach it, and must keep them for Next.
  p.Write("a\x1b[Bb\x1b[5;10Rc");
  TerminalPlace at;
  ASSERT_TRUE(reader.AwaitCursorReport(200, at));
  EXPECT_EQ(at.row, 4);
  EXPECT_EQ(at.column, 9);
  EXPECT_EQ(reader.Next(), 'a');
  EXPECT_EQ(reader.Next(), key::kDown);
  EXPECT_EQ(reader.Next(), 'b');
  EXPECT_EQ(reader.Next(), 'c');
}

TEST(KeyReader, NoAnswerWithinTheTimeLimit) {
  Pipe p;
  KeyReader reader(p.fds[0], KeySource::kTerminal);
  TerminalPlace at;
  EXPECT_FALSE(reader.AwaitCursorReport(30, at));
  // A report that comes late is still a report, never a key.
  TerminalPlace late{-1, -1};
  reader.on_late_report = [&](TerminalPlace place) { late = place; };
  p.Write("\x1b[280;1Rq");
  EXPECT_EQ(reader.Next(), 'q');
  EXPECT_EQ(late.row, 279);  // rows beyond 255 in full
  EXPECT_EQ(late.column, 0);
}

TEST(KeyReader, StreamLineFeedIsEnterAndCrLfIsOneEnter) {
  struct Case {
    std::string bytes;
    std::vector<KeyCode> keys;
  } cases[] = {
      {"\n", {key::kEnter}},
      {"\r\n", {key::kEnter}},
      {"\r\n\n", {key::kEnter, key::kEnter}},
      {"\r\r", {key::kEnter, key::kEnter}},
      {"\x1b[B\n", {key::kDown, key::kEnter}},
      {"a\nb", {'a', key::kEnter, 'b'}},
  };
  for (const Case& c : cases) {
    Pipe p;
    KeyReader reader(p.fds[0], KeySource::kStream);
    p.Write(c.bytes);
    // With the writer closed, the extra Next after the expected keys meets the end of input
    // instead of waiting for more.
    p.CloseWriter();
    std::vector<KeyCode> keys;
    for (std::size_t i = 0; i < c.keys.size(); ++i) keys.push_back(reader.Next());
    EXPECT_EQ(keys, c.keys) << c.bytes;
    EXPECT_EQ(reader.Next(), key::kEsc) << c.bytes;  // nothing more
  }
  Pipe p;
  KeyReader terminal(p.fds[0], KeySource::kTerminal);  // raw mode: an LF is Ctrl-J
  p.Write("\n");
  EXPECT_EQ(terminal.Next(), '\n');
}

TEST(KeyReader, UnterminatedSequenceIsDroppedAndReadingGoesOn) {
  for (std::string intro : {"\x1b[", "\x1bO"}) {
    Pipe p;
    KeyReader reader(p.fds[0], KeySource::kStream);
    // The 100003 bytes are more than a Linux pipe holds by default, so writing them on the reading
    // thread would block before the first read.
    std::thread writer([&] {
      p.Write(intro + std::string(100000, '5') + "q");
      p.CloseWriter();
    });
    // After the first 64 bytes the rest are ordinary keys, read in order.
    int fives = 0;
    KeyCode key;
    while ((key = reader.Next()) == '5') ++fives;
    writer.join();
    EXPECT_EQ(key, 'q') << intro;
    // The 64 bytes dropped are the two of the introducer and 62 fives, which leaves 99938 fives.
    EXPECT_EQ(fives, 100000 + 2 - 64) << intro;
  }
}

// Both ends of the range, 0 and 10000, are accepted. The whole string must be digits, so "5ms" and
// " 5" give no value, and neither does a number too large for an int.
TEST(KeyReader, EscDelayFromTheEnvironmentIsAWholeNumberOfMilliseconds) {
  struct Case {
    const char* value;
    std::optional<int> ms;
  } cases[] = {{"0", 0},
               {"25", 25},
               {"10000", 10000},
               {"10001", std::nullopt},
               {"-1", std::nullopt},
               {"abc", std::nullopt},
               {"", std::nullopt},
               {"5ms", std::nullopt},
               {" 5", std::nullopt},
               {"99999999999", std::nullopt},
               {nullptr, std::nullopt}};
  for (const Case& c : cases)
    EXPECT_EQ(ParseEscDelay(c.value), c.ms) << (c.value ? c.value : "null");
}

TEST(KeyReader, TimeoutGivesNoKeyAndAKeyComesAtOnce) {
  Pipe p;
  KeyReader reader(p.fds[0], KeySource::kTerminal);
  // The write end is still open, so an empty pipe means no key yet; after a close it would read as
  // Esc.
  EXPECT_EQ(reader.Next(10), key::kNone);
  p.Write("a");
  EXPECT_EQ(reader.Next(10000), 'a');
  p.Write("\x1b");  // a lone Esc that came in time is waited for and is the Esc key
  EXPECT_EQ(reader.Next(0), key::kEsc);
}

TEST(KeyReader, LoneEscIsTheEscKeyAfterAShortWait) {
  Pipe p;
  KeyReader reader(p.fds[0], KeySource::kStream);
  p.Write("\x1b");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(reader.Next(), key::kEsc);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(KeyReader, SequenceSplitAcrossWritesIsOneKey) {
  Pipe p;
  KeyReader reader(p.fds[0], KeySource::kStream);
  p.Write("\x1b[");
  std::thread late([&] {
    // The pause must stay shorter than the wait that turns a lone Esc into the Esc key, or the
    // sequence would fall apart.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    p.Write("A");
  });
  EXPECT_EQ(reader.Next(), key::kUp);
  late.join();
}

TEST(KeyReader, EndedInputReadsAsEscFromThenOn) {
  Pipe p;
  KeyReader reader(p.fds[0], KeySource::kStream);
  p.Write("q");
  p.CloseWriter();
  EXPECT_EQ(reader.Next(), 'q');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.Next(), key::kEsc);
}

}  // namespace
}  // namespace qlix
