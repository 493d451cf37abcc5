#include "invocation/check_command.h"

#include "checker/checker.h"
#include "checker/finding_codes.h"
#include "invocation/run.h"
#include "platform/system/output_file.h"
#include "platform/system/process.h"
#include "script/script_reader.h"
#include "vocabulary/runtime_error.h"
#include "vocabulary/text.h"

namespace qlix {
namespace {

// Adds an s unless the number is exactly 1, so 0 gives "0 errors".
std::string Count(uint64_t n, std::string_view word) {
  return std::to_string(n) + " " + std::string(word) + (n == 1 ? "" : "s");
}

// The lookup's candidates as a list: "a, b and c".
std::string TriedNames(std::string_view argument, FileSystem& files) {
  std::vector<ScriptName> candidates = LookupCandidates(argument, files.CommandSearch());
  std::string list;
  for (std::size_t i = 0; i < candidates.size(); ++i) {
    if (i > 0) list += i + 1 == candidates.size() ? " and " : ", ";
    list += candidates[i];
  }
  return list;
}

// Whether one of the script's lines is PROC alone, blanks and case aside.
bool HasMenuStart(ByteSource& script, const CodePageTable& code_page) {
  ScriptReader reader(script, code_page);
  std::string_view line;
  while (!reader.AtEnd() && reader.ReadLine(line))
    if (SameIgnoringCase(TrimTrailingBlanks(TrimLeft(line)), "PROC")) return true;
  return false;
}

// Whether the bytes hold a whole-file directive anywhere: one look over the
// raw bytes, so that a file without one is checked as it streams.
bool MayHoldWholeFileDirective(ByteSource& script) {
  constexpr std::string_view kDirective = "qlix: ignore-file";
  std::string window;  // the end of the last read, for a directive across two reads
  char buffer[65536];
  for (;;) {
    long n = script.Read(buffer, sizeof(buffer));
    if (n < 0) throw RuntimeError{static_cast<int>(-n)};
    if (n == 0) return false;
    window.append(buffer, static_cast<std::size_t>(n));
    if (window.find(kDirective) != std::string::npos) return true;
    window.erase(0, window.size() - std::min(window.size(), kDirective.size() - 1));
  }
}

// Checks one file; 0, 1 or 2 as the command's status. `report` is null when quiet.
int CheckFile(const std::string& argument, const CheckSettings& settings, CheckReport* report,
              FileSystem& files, TextStreams& streams, const CodePageTable& code_page) {
  ScriptName name;
  std::unique_ptr<ByteSource> script = OpenScript(argument, files, &name);
  if (!script) {
    if (report)
      report->Unreadable(argument, "cannot be read (tried " + TriedNames(argument, files) + ")");
    return 2;
  }
  // A file is looked over first where it can be read again: for a line of
  // PROC alone, and for a whole-file directive. A stream is checked once.
  bool whole_file_directives = true;
  if (script->CanBeReadAgain()) {
    try {
      if (settings.menus_only && !HasMenuStart(*script, code_page)) return 0;
      if (settings.menus_only) script = OpenScript(argument, files, &name);
      whole_file_directives = script && MayHoldWholeFileDirective(*script);
    } catch (const RuntimeError& error) {
      if (report)
        report->Unreadable(name,
                           "cannot be read (system error " + std::to_string(error.number) + ")");
      return 2;
    }
    script = OpenScript(argument, files, &name);  // read again from its start
    if (!script) return 2;
  }
  uint64_t errors = 0, warnings = 0, notes = 0;
  auto add = [&](const Finding& f) {
    if (f.severity > settings.least) return;  // the severities go from errors down
    ++(f.severity == Finding::Severity::kError     ? errors
       : f.severity == Finding::Severity::kWarning ? warnings
                                                   : notes);
    if (report) report->Add(name, f);
  };
  try {
    CheckScript(*script, name, add, code_page, whole_file_directives);
  } catch (const RuntimeError& error) {
    if (report)
      report->Unreadable(name,
                         "cannot be read (system error " + std::to_string(error.number) + ")");
    return 2;
  }
  if (errors + warnings + notes == 0) return 0;
  if (report) {
    std::string summary = name + ": " + Count(errors, "error") + ", " + Count(warnings, "warning");
    if (notes) summary += ", " + Count(notes, "note");
    streams.Err(summary + "\n");
  }
  return errors + warnings > 0 ? 1 : 0;  // notes change no status
}

// Standard output as the console's own tools read a file: the gcc form, for
// people, goes out in the scripts' code page with CR LF on Windows (json and
// github stay UTF-8, for programs).
class ConsoleText : public TextStreams {
 public:
  ConsoleText(TextStreams& inner, const CodePageTable& page) : inner_(inner), page_(page) {}
  void Out(std::string_view text) override { inner_.Out(TextForStandardOutput(text, page_)); }
  void Err(std::string_view text) override { inner_.Err(text); }

 private:
  TextStreams& inner_;
  const CodePageTable& page_;
};

}  // namespace

int RunCheckCommand(const std::vector<std::string>& names, const CheckSettings& settings,
                    FileSystem& files, TextStreams& streams, const CodePageTable& code_page) {
  ConsoleText console_text(streams, code_page);
  TextStreams& out = settings.format == CheckFormat::kGcc ? console_text : streams;
  CheckReport report(settings.format, out);
  int status = 0;
  for (const std::string& name : names) {
    int file_status =
        CheckFile(name, settings, settings.quiet ? nullptr : &report, files, out, code_page);
    if (file_status > status) status = file_status;
  }
  if (!settings.quiet) report.End();
  return status;
}

namespace {

// The text of what a report writes, kept.
class CollectedText : public TextStreams {
 public:
  void Out(std::string_view text) override { out.append(text); }
  void Err(std::string_view) override {}
  std::string out;
};

}  // namespace

int CheckInsteadOfRunning(ByteSource& script, std::string_view argument,
                          const std::string& findings_path, TextStreams& streams,
                          const CodePageTable& code_page) {
  constexpr int kCancelStatus = 255;
  std::string shown(argument);
  if (std::string caller = CallingScript(); !caller.empty()) shown += " (from " + caller + ")";
  CollectedText text;
  CheckReport report(CheckFormat::kGcc, text);
  const FileIdentity identity = script.Identity();
  try {
    CheckScript(
        script, argument,
        [&](const Finding& f) {
          if (f.severity != Finding::Severity::kNote) report.Add(shown, f);
        },
        code_page);
  } catch (const RuntimeError& error) {
    text.out += EscapedControls(shown) + ": error: cannot be read (system error " +
                std::to_string(error.number) + ")\n";
  }
  std::string error;
  if (!AppendToOutputFile(findings_path, text.out, identity, error))
    streams.Err("qlix: cannot write QLIX_CHECK " + EscapedControls(findings_path) + ": " + error +
                "\n");
  return kCancelStatus;
}

int RunExplain(const std::vector<std::string>& ids, TextStreams& streams) {
  if (ids.empty()) {
    std::string list;
    for (const FindingKind& kind : AllFindingKinds()) {
      std::string word(SeverityWord(kind.severity));
      list.append(kind.id).append("  ").append(word).append(8 - word.size(), ' ');
      list.append(kind.form).append("\n");
    }
    streams.Out(list);
    return 0;
  }
  int status = 0;
  for (const std::string& id : ids) {
    const FindingKind* kind = FindKind(id);
    if (!kind) {
      streams.Err("qlix: '" + EscapedControls(id) +
                  "' is no finding's code (qlix --explain lists them)\n");
      status = 2;
      continue;
    }
    streams.Out(std::string(kind->id) + " " + std::string(SeverityWord(kind->severity)) + ": " +
                std::string(kind->form) + "\n\n" + std::string(kind->explanation) + "\n");
  }
  return status;
}

}  // namespace qlix
