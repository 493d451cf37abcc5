// The Language Server Protocol's framing: each message a header of
// "Name: value" lines (Content-Length among them) ended by an empty line,
// then that many bytes of JSON. Bytes come in as they are read; a message
// longer than kMostMessageBytes is refused with its header, so that nothing
// a client sends makes the server hold or read more than that.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace qlix::lsp {

inline constexpr std::size_t kMostMessageBytes = 4 << 20;  // 4 MiB
inline constexpr std::size_t kMostHeaderBytes = 4096;

class MessageReader {
 public:
  enum class Status { kMessage, kNeedMore, kBad };
  void Feed(std::string_view bytes) { buffer_.append(bytes); }
  // The next message's body; kBad with `error` for a header that makes no
  // message or a length past the bound (the reader goes on after it).
  Status Next(std::string& body, std::string& error);

 private:
  std::string buffer_;
};

// A message framed for sending.
std::string Framed(std::string_view body);

}  // namespace qlix::lsp
