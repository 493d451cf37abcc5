// qlix --lsp: the checker in an editor, through the Language Server
// Protocol. Each message's body goes in; the messages to send come out
// (responses, and the diagnostics of a document after each change). The
// documents' texts are kept in full (full sync); positions are in UTF-16
// code units, the protocol's default, or in UTF-8 bytes when the client
// offers them.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "vocabulary/code_page.h"

namespace qlix::lsp {

class LanguageServer {
 public:
  explicit LanguageServer(const CodePageTable& code_page) : code_page_(code_page) {}
  // The messages (JSON bodies) that answer one message's body.
  std::vector<std::string> Handle(std::string_view body);
  // The answer to a frame that holds no message (a bad header, a length past the bound).
  std::string BadFrame(std::string_view why) const;
  bool Exited() const { return exited_; }
  // 0 after a shutdown, else 1.
  int ExitStatus() const { return shut_down_ ? 0 : 1; }

 private:
  const CodePageTable& code_page_;
  std::map<std::string, std::string> documents_;  // by URI
  bool utf8_positions_ = false;
  bool shut_down_ = false;
  bool exited_ = false;
  friend class Session;
};

}  // namespace qlix::lsp
