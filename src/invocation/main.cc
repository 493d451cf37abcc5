// The entry: builds the argument, finds the script (or, where the command
// tail names none, an option), opens the console, runs, and ends the process
// with the run's exit status.
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "invocation/check_command.h"
#include "invocation/options.h"
#include "invocation/run.h"
#include "invocation/test_keys.h"
#include "platform/consoles/console_settings.h"
#include "platform/consoles/open_console.h"
#include "platform/system/command_tail.h"
#include "platform/system/output_file.h"
#include "platform/system/process.h"
#include "services/scripted_console.h"
#include "terminal/screenshot.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/text.h"

namespace {

constexpr std::string_view kOutOfMemory = "qlix: out of memory\n";
constexpr int kCheckFailedStatus = 2;
// Keys for a test that cannot be had end the run at once, with no number a
// menu could return.
constexpr int kTestKeysStatus = 255;
// Inside CALL :label a batch file's %0 is the label, which names no file.
constexpr std::string_view kCalledLabelHint =
    "qlix: in a CALLed label %0 is the label's name; write qlix \"%~f0\"\n";

// The options' text on the standard streams: buffered, since a check of a
// large script writes a line for each finding, and in order. Each piece
// handed over is whole UTF-8 (a finding's line, a JSON object), so a flush
// never splits a character.
class StandardStreams : public qlix::TextStreams {
 public:
  ~StandardStreams() override { FlushOut(); }
  void Out(std::string_view text) override {
    if (out_.size() + text.size() > kFlushAt) FlushOut();
    out_.append(text);
  }
  void Err(std::string_view text) override {
    FlushOut();
    qlix::WriteToStandardStream(2, text);
  }

 private:
  static constexpr std::size_t kFlushAt = 64 * 1024;
  void FlushOut() {
    qlix::WriteToStandardStream(1, out_);
    out_.clear();
  }
  std::string out_;
};

// QLIX_SCREENSHOT names a file for the final screen, written at every
// orderly way out once the terminal is restored, so that nothing that goes
// wrong while writing can leave it raw. A failure says so and changes no
// exit code.
void SaveScreenshot(const std::string& path, std::string_view picture,
                    const qlix::FileIdentity& script) {
  std::string error;
  if (qlix::WriteOutputFile(path, picture, script, error)) return;
  // On a terminal the message starts on a line of its own, not at the cursor
  // that the menu left inside the picture.
  std::string message = qlix::StandardStreamIsTerminal(2) ? "\n" : "";
  message +=
      "qlix: cannot write the screenshot " + qlix::EscapedControls(path) + ": " + error + "\n";
  qlix::WriteToStandardStream(2, message);
}

// The screenshots that the test's Shot items took, each rendered at its
// moment and written, as the final one is, once the terminal is restored.
struct TakenShots {
  struct Shot {
    std::string name, picture;
  };
  std::vector<Shot> shots;
  void Take(const std::string& name, const qlix::Screen& screen) {
    shots.push_back(
        {name, qlix::RenderScreenshot(screen, qlix::ScreenshotFormatFor(qlix::CreatedName(name)))});
  }
  void Save(const qlix::FileIdentity& script) const {
    for (const Shot& shot : shots) SaveScreenshot(shot.name, shot.picture, script);
  }
};

// The console that takes the run's keys from the test's items, drawing
// through the opened one; a keys file gives its line up at the first key.
std::unique_ptr<qlix::ScriptedConsole> KeysFromTheTest(const qlix::TestKeys& keys,
                                                       qlix::OpenedConsole& opened,
                                                       qlix::FileIdentity script,
                                                       TakenShots& shots) {
  // A line that cannot be taken out would be read again by the next run:
  // this run uses none of its keys, and reads Esc, so that a loop that runs
  // the script until it is cancelled ends.
  auto take_line = [&keys, script] {
    std::string error;
    if (qlix::TakeFirstLine(keys, script, error)) return true;
    qlix::WriteToStandardStream(2, "qlix: cannot take the line out of " +
                                       qlix::EscapedControls(keys.file) + ": " + error +
                                       "; no key of it is used\n");
    return false;
  };
  if (qlix::StandardStreamIsTerminal(2))
    qlix::WriteToStandardStream(2, "qlix: keys from QLIX_KEYS\n");
  auto scripted =
      std::make_unique<qlix::ScriptedConsole>(*opened.console, opened.lines, keys.items, take_line);
  scripted->set_shot_taker(
      [&shots](const std::string& name, const qlix::Screen& screen) { shots.Take(name, screen); });
  return scripted;
}

// QLIX_TIMEOUT_FACTOR, or nothing; a value it cannot take is added to the
// `warnings` and ignored.
std::optional<int> PersonsTimeoutFactor(std::string& warnings) {
  bool ignored = false;
  std::string value = qlix::EnvironmentText("QLIX_TIMEOUT_FACTOR");
  std::optional<int> factor = qlix::TimeoutFactor(value.c_str(), ignored);
  if (ignored)
    warnings += "qlix: QLIX_TIMEOUT_FACTOR must be a whole number from 0 to 100; ignored\n";
  return factor;
}

// Where a person answers (not a test, not a pipe), their measure for the
// timeouts; in the line mode without one, every timeout gives them at
// least 20 seconds to hear the menu and act.
void SetPersonsTimeouts(bool line_mode, qlix::RunOptions& options, std::string& warnings) {
  constexpr int kLeastLineModeTimeoutSeconds = 20;
  std::optional<int> factor = PersonsTimeoutFactor(warnings);
  options.timeout_factor = factor.value_or(1);
  if (line_mode && !factor) options.least_timeout_seconds = kLeastLineModeTimeoutSeconds;
}

// QLIX_CODEPAGE, or 437; a value it cannot take is added, quoted, to the
// `warnings` and ignored.
const qlix::CodePageTable& PersonsCodePage(std::string& warnings) {
  bool ignored = false;
  std::string value = qlix::EnvironmentText("QLIX_CODEPAGE");
  const qlix::CodePageTable& page =
      qlix::CodePageSetting(value.c_str(), qlix::ConsoleCodePage(), ignored);
  if (ignored)
    warnings += "qlix: QLIX_CODEPAGE '" + qlix::EscapedControls(value) +
                "' is not a code page Qlix reads (437, 737, 775, 850, 852, 855, 857, 860, 861, "
                "862, 863, 865, 866, 869, 932, 936, 949, 950, 1250 to 1258, 65001, utf-8 or "
                "console); ignored\n";
  return page;
}

// The whole run; `out_of_memory_status` says what the process ends with if
// memory runs out on the way.
int Main(int argc, char** argv, int& out_of_memory_status) {
  qlix::Argument argument;
  qlix::GetCommandTail(argc, argv, argument);
  std::unique_ptr<qlix::FileSystem> files = qlix::MakeSystemFileSystem();
  std::unique_ptr<qlix::ByteSource> script = qlix::OpenScript(argument, *files);
  // Warnings about the settings: on a terminal or console written once the
  // run has handed the screen back, so that no CLEA wipes them.
  std::string warnings;
  const qlix::CodePageTable& code_page = PersonsCodePage(warnings);
  if (!script) {
    qlix::WriteToStandardStream(2, warnings);
    warnings.clear();
    // Options never touch the terminal: they only write to the standard streams.
    out_of_memory_status = kCheckFailedStatus;
    StandardStreams streams;
    if (auto status =
            qlix::RunOption(qlix::GetCommandWords(argc, argv), *files, streams, code_page))
      return *status;
    out_of_memory_status = qlix::kRuntimeErrorExitCode;
  }
  // QLIX_CHECK: what the run was handed is checked instead, before any key or screen.
  if (const std::string findings = qlix::EnvironmentText("QLIX_CHECK");
      !findings.empty() && script) {
    qlix::WriteToStandardStream(2, warnings);
    StandardStreams streams;
    return qlix::CheckInsteadOfRunning(*script, argument, findings, streams, code_page);
  }
  const std::string screenshot_path = qlix::EnvironmentText("QLIX_SCREENSHOT");
  qlix::TestKeys test_keys;
  std::string keys_message;
  if (!qlix::ReadTestKeys(test_keys, code_page, keys_message)) {  // before anything is drawn
    qlix::WriteToStandardStream(2, warnings + keys_message);
    return kTestKeysStatus;
  }
  qlix::OpenedConsole opened =
      qlix::OpenConsole(script && script->IsStandardInput(), test_keys.active, code_page);
  const bool warn_at_the_end = opened.person;
  qlix::Console* console = opened.console.get();
  qlix::LineDevice* lines = opened.lines;
  const qlix::FileIdentity identity = script ? script->Identity() : qlix::FileIdentity{};
  std::unique_ptr<qlix::ScriptedConsole> scripted;
  TakenShots shots;
  if (test_keys.active) {
    scripted = KeysFromTheTest(test_keys, opened, identity, shots);
    console = scripted.get();
    if (lines) lines = scripted.get();
  }
  // The final screen is kept only when a screenshot is asked for.
  std::unique_ptr<qlix::Screen> final_screen;
  if (!screenshot_path.empty()) final_screen = std::make_unique<qlix::Screen>();
  qlix::RunFailure failure;
  qlix::RunOptions options;
  options.lines = lines;
  options.final_screen = final_screen.get();
  options.code_page = &code_page;
  options.failure = &failure;
  if (opened.person && !test_keys.active) SetPersonsTimeouts(lines != nullptr, options, warnings);
  if (!warn_at_the_end) {
    qlix::WriteToStandardStream(2, warnings);
    warnings.clear();
  }
  int status = qlix::Run(script.get(), argument, *console, options);
  console->Finish();
  // After the screen is handed back, so that a terminal keeps the lines.
  qlix::WriteToStandardStream(2, warnings);
  if (failure.number != 0) qlix::WriteToStandardStream(2, qlix::RunFailureLine(failure));
  shots.Save(identity);
  if (!screenshot_path.empty())
    SaveScreenshot(screenshot_path,
                   qlix::RenderScreenshot(*final_screen, qlix::ScreenshotFormatFor(
                                                             qlix::CreatedName(screenshot_path))),
                   identity);
  if (!script && argument.empty()) qlix::WriteToStandardStream(2, qlix::kUsageLine);
  if (!script && argument.starts_with(':')) qlix::WriteToStandardStream(2, kCalledLabelHint);
  return status;
}

}  // namespace

#if defined(__GLIBCXX__)
// An exception that nothing catches ends the run as a crash does, the crash
// handler restoring the terminal. This stands in for the C++ library's
// verbose handler, which would link its 45 KB symbol demangler into a binary
// whose every byte a run maps.
namespace __gnu_cxx {
void __verbose_terminate_handler() {
  qlix::WriteToStandardStream(2, "qlix: internal error: an exception was not caught\n");
  std::abort();
}
}  // namespace __gnu_cxx
#endif

int main(int argc, char** argv) {
  qlix::PrepareProcess();
  int out_of_memory_status = qlix::kRuntimeErrorExitCode;
  try {
    return Main(argc, argv, out_of_memory_status) & 0xFF;
  } catch (const std::bad_alloc&) {
    // The console's destructor has restored the terminal on the way here.
    qlix::WriteToStandardStream(2, kOutOfMemory);
    return out_of_memory_status;
  }
}
