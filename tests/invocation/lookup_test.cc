/*
 * Checks how the command line becomes a script: the arguments are joined into one name, candidates
 * made from it are tried in order, and the winner is opened and run. Most tests use a fake file
 * system that holds a set of names and logs the questions put to it. The last one uses real files
 * in a temporary directory. A name that nothing matches still yields a last candidate, which then
 * fails to open and leads to the "not found" message.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "invocation/run.h"
#include "platform/system/command_tail.h"
#include "support/script_run.h"

namespace qlix {
namespace {

// Answers from a fixed set of names and touches no disk. The names asked about are kept in order
// in tested, so a test can check the sequence as well as the result. Opening a listed name gives a
// tiny script that quits; another name gives null.
class FakeFileSystem : public FileSystem {
 public:
  explicit FakeFileSystem(std::set<std::string> files, BatchFileSearch search = {})
      : files_(std::move(files)), search_(std::move(search)) {}
  BatchFileSearch CommandSearch() override { return search_; }
  bool IsScriptFile(std::string_view name) override {
    tested.emplace_back(name);
    return files_.count(std::string(name)) > 0;
  }
  std::unique_ptr<ByteSource> OpenForReading(std::string_view name) override {
    opened = std::string(name);
    if (!files_.count(opened)) return nullptr;
    return std::make_unique<testing::MemorySource>("PROC\r\nQUIT\r\n");
  }
  std::vector<std::string> tested;
  std::string opened;

 private:
  std::set<std::string> files_;
  BatchFileSearch search_;
};

// The third candidate adds "BAT" without a dot, which is how "MENU." becomes MENU.BAT after
// "MENU..BAT" and "MENU." have failed. For "none" the same step gives "noneBAT". A trailing blank
// is part of the name, and 300 characters are not cut.
TEST(ScriptLookup, TheThreeCandidatesInOrder) {
  struct Case {
    std::string argument;
    std::set<std::string> files;
    std::string name;
  } cases[] = {
      {"MENU", {"MENU.BAT", "MENU"}, "MENU.BAT"},
      {"MENU.BAT", {"MENU.BAT"}, "MENU.BAT"},
      {"MENU.", {"MENU.BAT"}, "MENU.BAT"},
      {"menu.sh", {"menu.sh"}, "menu.sh"},
      {"none", {}, "noneBAT"},
      {"a ", {"a .BAT"}, "a .BAT"},
      {std::string(300, 'x'), {std::string(300, 'x') + ".BAT"}, std::string(300, 'x') + ".BAT"},
  };
  for (const Case& c : cases) {
    FakeFileSystem files(c.files);
    ScriptName name;
    LookUpScript(c.argument, files, name);
    EXPECT_EQ(name, c.name) << c.argument;
    // Tried in order, with ".BAT" and then as it is, up to the first that
    // exists; the third candidate is taken without a test.
    std::vector<std::string> order = {c.argument + ".BAT"};
    // Once the first candidate exists, the bare name must not be asked about.
    if (!c.files.count(c.argument + ".BAT")) order.push_back(c.argument);
    EXPECT_EQ(files.tested, order) << c.argument;
  }
}

// The folder counts before the extension: a .CMD in the first PATH folder beats a .BAT in the
// second, while within one folder .BAT comes first. A name with a backslash or a colon is not
// looked up along the PATH.
TEST(ScriptLookup, AsCmdExeFindsABatchFile) {
  // One folder ends in a backslash and one does not; the joined names must have exactly one
  // between folder and file.
  const BatchFileSearch windows{true, {"C:\\Tools", "D:\\bin\\"}};
  struct Case {
    std::string argument;
    std::set<std::string> files;
    BatchFileSearch search;
    std::string name;
  } cases[] = {
      {"CMDMENU", {"CMDMENU.CMD"}, windows, "CMDMENU.CMD"},
      {"MENU", {"MENU.CMD", "MENU.BAT"}, windows, "MENU.BAT"},
      {"PMENU", {"D:\\bin\\PMENU.BAT"}, windows, "D:\\bin\\PMENU.BAT"},
      {"PMENU", {"C:\\Tools\\PMENU.CMD", "D:\\bin\\PMENU.BAT"}, windows, "C:\\Tools\\PMENU.CMD"},
      // cmd.exe never runs an extensionless file for a command name: the
      // PATH's batch file wins over a stray PMENU, which is taken only when
      // no batch file is found.
      {"PMENU", {"PMENU", "C:\\Tools\\PMENU.BAT"}, windows, "C:\\Tools\\PMENU.BAT"},
      {"PMENU", {"PMENU", "PMENU.CMD"}, windows, "PMENU.CMD"},
      {"PMENU", {"PMENU"}, windows, "PMENU"},
      {"PMENU",
       {"PMENU.BAT", "C:\\Tools\\PMENU.BAT"},
       windows,
       "PMENU.BAT"},  // the current folder first
      {"sub\\PMENU", {"C:\\Tools\\sub\\PMENU.BAT"}, windows, "sub\\PMENUBAT"},  // names a folder
      {"A:PMENU", {"C:\\Tools\\A:PMENU.BAT"}, windows, "A:PMENUBAT"},
      {"CMDMENU", {"CMDMENU.CMD"}, {}, "CMDMENUBAT"},  // POSIX: neither .CMD nor a path
  };
  for (const Case& c : cases) {
    FakeFileSystem files(c.files, c.search);
    ScriptName name;
    LookUpScript(c.argument, files, name);
    EXPECT_EQ(name, c.name) << c.argument;
  }
}

// The candidates as --check names them when none can be read.
TEST(ScriptLookup, TheCandidatesListed) {
  using Names = std::vector<ScriptName>;
  EXPECT_EQ(LookupCandidates("m", {}), (Names{"m.BAT", "m", "mBAT"}));
  // The bare name comes after the batch files of the PATH, and the form without a dot is last.
  EXPECT_EQ(LookupCandidates("m", {true, {"C:\\T"}}),
            (Names{"m.BAT", "m.CMD", "C:\\T\\m.BAT", "C:\\T\\m.CMD", "m", "mBAT"}));
  EXPECT_EQ(LookupCandidates("d\\m", {true, {"C:\\T"}}),
            (Names{"d\\m.BAT", "d\\m.CMD", "d\\m", "d\\mBAT"}));
}

// The program name is skipped and the rest is joined with single blanks. Blanks and tabs are
// trimmed at the front only, so the double blank inside stays, and the empty last argument leaves
// a blank at the end.
TEST(Argument, TailJoinedAndTrimmedOnTheLeft) {
  const char* argv[] = {"qlix", " \t menu", "two  words", ""};
  Argument argument;
  BuildArgument(4, argv, argument);
  EXPECT_EQ(argument, "menu two  words ");
  std::string long_word(3000, 'y');  // nothing is cut: paths run to thousands of bytes
  const char* argv2[] = {"qlix", long_word.c_str()};
  BuildArgument(2, argv2, argument);
  EXPECT_EQ(argument, long_word);
}

TEST(NotFound, MessageThroughTheScreenAndExitZero) {
  for (std::string argument : {"MENU.BAT", ""}) {
    FakeFileSystem files({});
    MemoryConsole console;
    // OpenScript's result is a temporary that lives until the whole expression ends, so the
    // pointer stays valid while Run uses it.
    EXPECT_EQ(qlix::Run(OpenScript(argument, files).get(), argument, console), 0);
    // The message adds ".BAT" to the argument as typed: "MENU.BAT" is reported as "MENU.BAT.BAT",
    // and an empty argument as ".BAT" alone.
    EXPECT_EQ(console.echoed, "\r\nQlix error:\t\t\tQlix 1.10 (c) The Qlix developers\r\n" +
                                  argument + ".BAT not found...\r\n");
  }
}

TEST(SystemFileSystem, PlainFilesOnly) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's directory.
  fs::path dir = fs::temp_directory_path() / ("qlix_lookup_" + std::to_string(::getpid()));
  // A directory with a script's name, to show that the name alone is not enough.
  fs::create_directories(dir / "sub.BAT");
  std::ofstream(dir / "menu.BAT") << "PROC\r\n";
  std::ofstream(dir / "a*b") << "PROC\r\n";
  auto files = MakeSystemFileSystem();
  EXPECT_TRUE(files->IsScriptFile((dir / "menu.BAT").string()));
  EXPECT_FALSE(files->IsScriptFile((dir / "sub.BAT").string()));
  EXPECT_FALSE(files->IsScriptFile(""));
  // A name with a wildcard is never found, even where such a file exists.
  for (std::string argument : {(dir / "a*b").string(), (dir / "menu.BA?").string()}) {
    ScriptName name;
    LookUpScript(argument, *files, name);
    // Both earlier candidates are refused, so the untested third one is left, and opening it fails
    // too.
    EXPECT_EQ(name, argument + "BAT");
    MemoryConsole console;
    EXPECT_EQ(qlix::Run(OpenScript(argument, *files).get(), argument, console), 0);
    EXPECT_NE(console.echoed.find(argument + ".BAT not found..."), std::string::npos);
  }
  EXPECT_NE(files->OpenForReading((dir / "menu.BAT").string()), nullptr);
  EXPECT_EQ(files->OpenForReading((dir / "sub.BAT").string()), nullptr);  // never a directory
  // The checks above are EXPECTs, which let the test go on after a failure, so the directory is
  // still removed.
  fs::remove_all(dir);
}

}  // namespace
}  // namespace qlix
