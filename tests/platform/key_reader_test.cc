/*
 * Feeds a KeyReader from a pipe and checks the keys it returns, the cursor report it waits for and
 * what it gives at the end of input. The bool passed to the constructor is true in the tests that
 * call AwaitCursorReport and false in the others.
 */
#include "platform/key_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "services/key_codes.h"

namespace qlix {
namespace {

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
    // Marks the end as closed, so that the destructor does not close the same number again.
    fds[1] = -1;
  }
  int fds[2];
};

TEST(KeyReader, KeysBeforeACursorReportStayInOrder) {
  Pipe p;
  KeyReader reader(p.fds[0], true);
  p.Write("a\x1b[Bb\x1b[5;10Rc");
  CursorPlace at;
  ASSERT_TRUE(reader.AwaitCursorReport(200, at));
  EXPECT_EQ(at.row, 4);
  EXPECT_EQ(at.column, 9);
  // The keys that came ahead of the report were read during the wait and are handed out now, in
  // the order they came.
  EXPECT_EQ(reader.Next(), 'a');
  EXPECT_EQ(reader.Next(), key::kDown);
  EXPECT_EQ(reader.Next(), 'b');
  EXPECT_EQ(reader.Next(), 'c');
}

TEST(KeyReader, NoAnswerWithinTheTimeLimit) {
  Pipe p;
  KeyReader reader(p.fds[0], true);
  CursorPlace at;
  EXPECT_FALSE(reader.AwaitCursorReport(30, at));
  p.Write("\x1b[1;2R");  // a late report is no cursor report: it is Shift-F3
  EXPECT_EQ(reader.Next(), 0x8056);
}

TEST(KeyReader, LoneEscIsTheEscKeyAfterAShortWait) {
  Pipe p;
  KeyReader reader(p.fds[0], false);
  p.Write("\x1b");
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(reader.Next(), key::kEsc);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
}

TEST(KeyReader, SequenceSplitAcrossWritesIsOneKey) {
  Pipe p;
  KeyReader reader(p.fds[0], false);
  p.Write("\x1b[");
  std::thread late([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Next may already hold the first two bytes by now; it has to wait for this one to make a
    // single key of the three.
    p.Write("A");
  });
  EXPECT_EQ(reader.Next(), key::kUp);
  late.join();
}

TEST(KeyReader, EndedInputReadsAsEscFromThenOn) {
  Pipe p;
  KeyReader reader(p.fds[0], false);
  p.Write("q");
  p.CloseWriter();
  EXPECT_EQ(reader.Next(), 'q');
  for (int i = 0; i < 3; ++i) EXPECT_EQ(reader.Next(), key::kEsc);
}

}  // namespace
}  // namespace qlix
