#include "lsp/message_framing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qlix::lsp {
namespace {

// Messages come whole however the bytes arrive; a bad header or a length
// past the bound is refused and the reader goes on with what follows.
TEST(MessageFraming, MessagesHoweverTheBytesArrive) {
  const std::string stream = Framed("{\"a\":1}") + "Content-Type: x\r\n\r\n" +
                             "content-length:  2 \r\nX: y\r\n\r\n{}" +
                             "Content-Length: 99999999\r\n\r\n" + Framed("[]");
  for (std::size_t piece : {stream.size(), std::size_t{1}, std::size_t{7}}) {
    MessageReader reader;
    std::vector<std::string> seen;
    std::string body, error;
    for (std::size_t at = 0; at < stream.size(); at += piece) {
      reader.Feed(std::string_view(stream).substr(at, piece));
      for (;;) {
        MessageReader::Status status = reader.Next(body, error);
        if (status == MessageReader::Status::kNeedMore) break;
        seen.push_back(status == MessageReader::Status::kBad ? "bad: " + error : body);
      }
    }
    std::vector<std::string> expected = {"{\"a\":1}",
                                         "bad: a header without a valid Content-Length", "{}",
                                         "bad: a message of more than 4 MiB", "[]"};
    EXPECT_EQ(seen, expected) << piece;
  }
  MessageReader endless;
  endless.Feed(std::string(5000, 'x'));
  std::string body, error;
  EXPECT_EQ(endless.Next(body, error), MessageReader::Status::kBad);
  EXPECT_EQ(error, "a header longer than 4096 bytes");
}

}  // namespace
}  // namespace qlix::lsp
