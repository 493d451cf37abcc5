/*
 * Checks that WriteFileAtomically replaces an existing file whole, and that a failed write returns
 * false with a reason and adds no entry to the directory.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qlix {
namespace {

namespace fs = std::filesystem;

std::string Contents(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(AtomicFile, ReplacesTheFileWholeAndLeavesNothingBeside) {
  fs::path dir = fs::temp_directory_path() / ("qlix_atomic_" + std::to_string(getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "shot.txt") << "old and longer than the new text";
  std::string error;
  ASSERT_TRUE(WriteFileAtomically((dir / "shot.txt").string(), "new", error)) << error;
  EXPECT_EQ(Contents(dir / "shot.txt"), "new");
  // The one entry is shot.txt itself; a temporary file left beside it would make two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);

  // A failure says why and leaves nothing behind.
  EXPECT_FALSE(WriteFileAtomically((dir / "missing" / "shot.txt").string(), "x", error));
  EXPECT_FALSE(error.empty());
  fs::create_directories(dir / "a directory");
  // Cleared because the text left by the first failure would satisfy the check on the second.
  error.clear();
  EXPECT_FALSE(WriteFileAtomically((dir / "a directory").string(), "x", error));
  EXPECT_FALSE(error.empty());
  // Two entries: shot.txt and the directory just made.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qlix
