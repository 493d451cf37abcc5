// The language server over arbitrary bytes, as a client's stream: the
// framing holds at most its bound, and every frame and body is answered
// without a crash, each answer a framed JSON message. The first byte says
// how the stream is cut into reads.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lsp/language_server.h"
#include "lsp/message_framing.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t piece = 1 + data[0] % 64;
  std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
  qlix::lsp::LanguageServer server(qlix::Cp437Page());
  qlix::lsp::MessageReader reader;
  std::string body, error;
  for (std::size_t at = 0; at < stream.size() && !server.Exited(); at += piece) {
    reader.Feed(stream.substr(at, piece));
    for (;;) {
      qlix::lsp::MessageReader::Status status = reader.Next(body, error);
      if (status == qlix::lsp::MessageReader::Status::kNeedMore) break;
      if (status == qlix::lsp::MessageReader::Status::kBad) {
        if (server.BadFrame(error).empty()) __builtin_trap();
        continue;
      }
      if (body.size() > qlix::lsp::kMostMessageBytes) __builtin_trap();
      for (const std::string& answer : server.Handle(body))
        if (answer.empty() || answer.front() != '{') __builtin_trap();
    }
  }
  return 0;
}
