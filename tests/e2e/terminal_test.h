// The fixture of the terminal tests: a fresh directory for each test's
// scripts, and the menu that most of them run.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/pty_terminal.h"

namespace qlix::e2e {

namespace fs = std::filesystem;

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qlix_e2e_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    std::ofstream(dir_ / name, std::ios::binary) << text;
    return (dir_ / name).string();
  }
  // Writes a script whose statements follow a PROC line, and starts qlix on it.
  void StartScript(PtyTerminal& t, const std::string& statements,
                   const std::string& stdout_file = "") {
    Write("s.BAT", "@echo off\r\nPROC\r\n" + statements);
    t.Start({QLIX_BINARY, "s"}, dir_.string(), stdout_file);
  }
  // The program's exit status once it ends; where it ended otherwise (a
  // signal, or not within `max_ms`), a value no exit status has.
  static int ExitCode(PtyTerminal& t, int max_ms = 5000) {
    int status = t.WaitExit(max_ms);
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - status;
  }
  static bool SameModes(const termios& a, const termios& b) {
    return a.c_lflag == b.c_lflag && a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag &&
           a.c_cc[VMIN] == b.c_cc[VMIN];
  }

  fs::path dir_;
};

inline const char kMenu[] =
    "CLEA\r\n"
    "SET CURSOR OFF\r\n"
    "SET COLOR TO 31\r\n"
    "@ 0,0 SAY 'Title'\r\n"
    "SET COLOR TO 7\r\n"
    "@ 2,10 TO 8,50 DOUBLE\r\n"
    "@ 4,20 PROMPT 'Edit'\r\n"
    "@ 5,20 PROMPT 'Print'\r\n"
    "@ 6,20 PROMPT 'Exit'\r\n"
    "MENU\r\n";

}  // namespace qlix::e2e
