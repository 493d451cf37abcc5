/*
 * Feeds standard input to the message reader in chunks and writes the server's framed replies to
 * standard output, one write for each message taken in.
 */
#include "invocation/lsp_command.h"

#include <string>

#include "lsp/language_server.h"
#include "lsp/message_framing.h"
#include "platform/system/process.h"

namespace qlix {

int RunLanguageServer(const CodePageTable& code_page) {
  lsp::LanguageServer server(code_page);
  lsp::MessageReader reader;
  std::string body, error;
  char buffer[65536];
  while (!server.Exited()) {
    long n = ReadStandardInput(buffer, sizeof(buffer));
    // Covers both end of input and a failed read.
    if (n <= 0) return 1;  // the client went away without an exit
    reader.Feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    // One read may hold several messages or part of one, so complete ones are drained before
    // reading blocks again.
    for (;;) {
      lsp::MessageReader::Status status = reader.Next(body, error);
      if (status == lsp::MessageReader::Status::kNeedMore) break;
      std::string out;
      if (status == lsp::MessageReader::Status::kBad) {
        out = lsp::Framed(server.BadFrame(error));
      } else {
        for (const std::string& message : server.Handle(body)) out += lsp::Framed(message);
      }
      WriteToStandardStream(1, out);
      if (server.Exited()) return server.ExitStatus();
    }
  }
  return server.ExitStatus();
}

}  // namespace qlix
