// The forms in which --check writes its findings: the compilers' (gcc),
// GitHub Actions workflow commands, or one JSON array over all the files.
// Each finding is written when it comes, so that nothing grows with them.
#pragma once

#include <string>
#include <string_view>

#include "checker/checker.h"
#include "invocation/text_streams.h"

namespace qlix {

enum class CheckFormat { kGcc, kGithub, kJson };

// The format that `--format=NAME` names; false for an unknown name.
bool ParseCheckFormat(std::string_view name, CheckFormat& out);

class CheckReport {
 public:
  CheckReport(CheckFormat format, TextStreams& streams) : format_(format), streams_(streams) {}
  // One finding in the file `file`.
  void Add(std::string_view file, const Finding& finding);
  // A file that cannot be read: an error with no line.
  void Unreadable(std::string_view file, std::string_view message);
  // Closes what the format opened (the JSON array); once, at the end.
  void End();

 private:
  void Json(std::string_view file, const Finding* finding, std::string_view message);

  CheckFormat format_;
  TextStreams& streams_;
  bool first_ = true;  // no JSON object written yet
  std::string line_;   // the text being written, kept to reuse its room
};

}  // namespace qlix
