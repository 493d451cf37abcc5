/*
 * Writes check results in one of three forms, sending each out as soon as it arrives. Findings and
 * unreadable files share one line buffer, which each entry point clears before building its text.
 * The JSON form spans calls: the first object opens the array, later ones are preceded by a comma,
 * and End must follow the last one to close it.
 */
#include "invocation/check_report.h"

#include "lsp/json_text.h"
#include "vocabulary/code_page.h"
#include "vocabulary/text.h"

namespace qlix {
namespace {

// A workflow command's data: %, CR and LF escaped; in a property also : and ,.
void AppendGithubEscaped(std::string_view text, bool property, std::string& out) {
  // One pass over the input, so the % of an escape just written is not escaped again: "50%,a" in a
  // property becomes "50%25%2Ca".
  for (char c : text) {
    if (c == '%')
      out += "%25";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else if (property && c == ':')
      out += "%3A";
    else if (property && c == ',')
      out += "%2C";
    else
      out.push_back(c);
  }
}

}  // namespace

// On an unknown name `out` keeps its earlier value.
bool ParseCheckFormat(std::string_view name, CheckFormat& out) {
  if (name == "gcc")
    out = CheckFormat::kGcc;
  else if (name == "github")
    out = CheckFormat::kGithub;
  else if (name == "json")
    out = CheckFormat::kJson;
  else
    return false;
  return true;
}

void CheckReport::Add(std::string_view file, const Finding& f) {
  line_.clear();
  switch (format_) {
    case CheckFormat::kGcc:
      line_.append(EscapedControls(file)).append(":").append(std::to_string(f.line));
      // Column 0 means that the finding has no column, and the part is left out.
      if (f.column) line_.append(":").append(std::to_string(f.column));
      line_.append(": ").append(SeverityWord(f.severity)).append(": ").append(f.text);
      if (!f.code.empty()) line_.append(" [").append(f.code).append("]");
      line_.append("\n");
      streams_.Out(line_);
      return;
    case CheckFormat::kGithub:
      // GitHub's command for the mildest level is "notice", so a note cannot use its own severity
      // word here.
      line_.append("::").append(f.severity == Finding::Severity::kNote ? "notice"
                                                                       : SeverityWord(f.severity));
      line_.append(" file=");
      AppendGithubEscaped(EscapedControls(file), true, line_);
      line_.append(",line=").append(std::to_string(f.line));
      if (f.column) line_.append(",col=").append(std::to_string(f.column));
      if (!f.code.empty()) line_.append(",title=").append(f.code);
      line_.append("::");
      AppendGithubEscaped(f.text, false, line_);
      line_.append("\n");
      streams_.Out(line_);
      return;
    case CheckFormat::kJson: Json(file, &f, f.text); return;
  }
}

void CheckReport::Unreadable(std::string_view file, std::string_view message) {
  line_.clear();
  switch (format_) {
    case CheckFormat::kGcc:
      // Only the gcc form reports this on standard error; the other two keep it in the output
      // stream, among the findings.
      streams_.Err(EscapedControls(file) + ": " + std::string(message) + "\n");
      return;
    case CheckFormat::kGithub:
      line_.append("::error file=");
      AppendGithubEscaped(EscapedControls(file), true, line_);
      line_.append("::");
      AppendGithubEscaped(message, false, line_);
      line_.append("\n");
      streams_.Out(line_);
      return;
    case CheckFormat::kJson: Json(file, nullptr, message); return;
  }
}

// Appends to line_ without clearing it, so the caller must have done so. A null `f` stands for an
// unreadable file: severity "error", with no line, column or code.
void CheckReport::Json(std::string_view file, const Finding* f, std::string_view message) {
  line_.append(first_ ? "[\n" : ",\n");
  first_ = false;
  lsp::JsonFinding finding{file,         std::nullopt,
                           std::nullopt, f ? SeverityWord(f->severity) : "error",
                           std::nullopt, message};
  if (f) {
    finding.line = f->line;
    if (f->column) finding.column = f->column;
    if (!f->code.empty()) finding.code = f->code;
  }
  line_.append(lsp::JsonObjectOf(finding));
  streams_.Out(line_);
}

void CheckReport::End() {
  // With nothing written, the opening bracket is still owed, so an empty array goes out whole.
  if (format_ == CheckFormat::kJson) streams_.Out(first_ ? "[]\n" : "\n]\n");
}

}  // namespace qlix
