/*
 * Checks the exact bytes a check report writes for findings and for files that cannot be read, in
 * the gcc, GitHub and JSON forms. Findings built by a small helper go through a report into
 * in-memory streams, whose text is compared whole. JSON output is one array, so its reports need
 * End after the last entry, while the single-entry gcc and GitHub checks read theirs without it.
 */
#include "invocation/check_report.h"

#include <gtest/gtest.h>

#include <string>

#include "support/string_streams.h"

namespace qlix {
namespace {

// Column 0 stands for no column: gcc and GitHub leave it out and JSON writes null. The code stays
// empty unless the caller sets it.
Finding At(uint64_t line, uint64_t column, Finding::Severity severity, std::string text) {
  Finding f;
  f.line = line;
  f.column = column;
  f.severity = severity;
  f.text = std::move(text);
  return f;
}

TEST(CheckReport, EachFormatWithAndWithoutAColumn) {
  // The percent sign and the line break tell the forms apart: gcc passes them through, GitHub
  // writes %25 and %0D%0A, JSON escapes only the break.
  Finding with_column = At(3, 7, Finding::Severity::kWarning, "50% of 'x'\r\nnext");
  with_column.code = "Q203";
  const Finding without = At(4, 0, Finding::Severity::kNote, "a note");
  struct Case {
    CheckFormat format;
    std::string out;
  } cases[] = {
      {CheckFormat::kGcc,
       "a,b:c.sh:3:7: warning: 50% of 'x'\r\nnext [Q203]\na,b:c.sh:4: note: a note\n"},
      {CheckFormat::kGithub,
       "::warning file=a%2Cb%3Ac.sh,line=3,col=7,title=Q203::50%25 of 'x'%0D%0Anext\n"
       "::notice file=a%2Cb%3Ac.sh,line=4::a note\n"},
      {CheckFormat::kJson,
       "[\n{\"file\":\"a,b:c.sh\",\"line\":3,\"column\":7,\"severity\":\"warning\",\"code\":"
       "\"Q203\",\"message\":\"50% of 'x'\\r\\nnext\"},\n"
       "{\"file\":\"a,b:c.sh\",\"line\":4,\"column\":null,\"severity\":\"note\",\"code\":null,"
       "\"message\":\"a note\"}\n]\n"},
  };
  for (const Case& c : cases) {
    StringStreams streams;
    CheckReport report(c.format, streams);
    report.Add("a,b:c.sh", with_column);
    report.Add("a,b:c.sh", without);
    report.End();
    EXPECT_EQ(streams.out, c.out) << static_cast<int>(c.format);
  }
}

// A newline or an escape in a file name would break the one-line form or act
// on the terminal: both forms write it as an escape (JSON escapes it itself).
TEST(CheckReport, ControlBytesInANameAreEscaped) {
  const Finding finding = At(2, 0, Finding::Severity::kError, "x");
  StringStreams gcc;
  CheckReport(CheckFormat::kGcc, gcc).Add("a\nb\x1b[2J.sh", finding);
  EXPECT_EQ(gcc.out, "a\\nb\\x1b[2J.sh:2: error: x\n");
  StringStreams github;
  CheckReport(CheckFormat::kGithub, github).Add("a\nb\x1b.sh", finding);
  EXPECT_EQ(github.out, "::error file=a\\nb\\x1b.sh,line=2::x\n");
  // In the gcc form an unreadable file goes to the error stream, not among the findings.
  StringStreams unreadable;
  CheckReport(CheckFormat::kGcc, unreadable).Unreadable("t\tx\x7f", "cannot be read");
  EXPECT_EQ(unreadable.err, "t\\tx\\x7f: cannot be read\n");
}

TEST(CheckReport, UnreadableFilesAndNamesThatAreNotUtf8) {
  StringStreams json;
  CheckReport report(CheckFormat::kJson, json);
  // The byte 0xff is not valid UTF-8, so JSON gets U+FFFD in its place.
  report.Unreadable("bad\xff\"name", "cannot be read");
  report.End();
  EXPECT_EQ(json.out,
            "[\n{\"file\":\"bad\uFFFD\\\"name\",\"line\":null,\"column\":null,\"severity\":"
            "\"error\",\"code\":null,\"message\":\"cannot be read\"}\n]\n");
  StringStreams github;
  CheckReport(CheckFormat::kGithub, github).Unreadable("m:1", "cannot be read");
  EXPECT_EQ(github.out, "::error file=m%3A1::cannot be read\n");
  // With nothing added, End alone must still give a valid, empty array.
  StringStreams empty;
  CheckReport(CheckFormat::kJson, empty).End();
  EXPECT_EQ(empty.out, "[]\n");
  CheckFormat format;
  EXPECT_TRUE(ParseCheckFormat("github", format));
  EXPECT_EQ(format, CheckFormat::kGithub);
  EXPECT_FALSE(ParseCheckFormat("xml", format));
}

}  // namespace
}  // namespace qlix
