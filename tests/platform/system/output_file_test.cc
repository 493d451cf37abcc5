/*
 * Checks that WriteOutputFile replaces a file whole, gives the reason when it cannot write, and
 * refuses the file whose identity it is handed. The fixture makes a directory before each test and
 * removes it afterwards, so a count of its entries shows whatever a write left behind.
 */
#include "platform/system/output_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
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

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("qlix_output_" + std::to_string(getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::size_t Entries() const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(dir_), fs::directory_iterator()));
  }
  fs::path dir_;
};

TEST_F(OutputFileTest, ReplacesARegularFileWholeKeepingItsModeAndLeavesNothingBeside) {
  fs::path shot = dir_ / "shot.txt";
  std::ofstream(shot) << "old and longer than the new text";
  ::chmod(shot.c_str(), 0600);
  std::string error;
  ASSERT_TRUE(WriteOutputFile(shot.string(), "new", {}, error)) << error;
  EXPECT_EQ(Contents(shot), "new");
  struct stat info;
  ASSERT_EQ(::stat(shot.c_str(), &info), 0);
  // The mask drops the file type bits, which st_mode holds along with the permissions.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(OutputFileTest, FailuresSayWhyAndLeaveNothingBehind) {
  fs::create_directories(dir_ / "a directory");
  struct Case {
    fs::path path;
    std::string reason;
  } cases[] = {
      {dir_ / "missing" / "shot.txt", "No such file or directory"},
      {dir_ / "a directory", "Is a directory"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteOutputFile(c.path.string(), "x", {}, error)) << c.path;
    EXPECT_EQ(error, c.reason);
  }
  // The one entry is the directory made above; the failed write must not create "missing" either.
  EXPECT_EQ(Entries(), 1u);
}

TEST_F(OutputFileTest, NeverWritesTheFileItIsToldIsTheScript) {
  fs::path script = dir_ / "menu.sh";
  std::ofstream(script) << "PROC\n";
  struct stat info;
  ASSERT_EQ(::stat(script.c_str(), &info), 0);
  // Device and inode name the file itself and not a path to it, so the symbolic link below, which
  // leads to the same file, has to be refused as well.
  FileIdentity identity{static_cast<uint64_t>(info.st_dev), static_cast<uint64_t>(info.st_ino),
                        true};
  fs::create_symlink(script, dir_ / "link");
  for (const fs::path& path : {script, dir_ / "link"}) {
    std::string error;
    EXPECT_FALSE(WriteOutputFile(path.string(), "screen", identity, error));
    EXPECT_EQ(error, "it is the script being run");
  }
  // A refusal that came only after the file had been truncated would show here as an empty script.
  EXPECT_EQ(Contents(script), "PROC\n");
}

}  // namespace
}  // namespace qlix
