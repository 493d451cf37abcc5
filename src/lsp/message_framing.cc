#include "lsp/message_framing.h"

#include <algorithm>

#include "vocabulary/text.h"

namespace qlix::lsp {
namespace {

// The Content-Length of a header block, or false when it has none or a bad one.
bool ContentLength(std::string_view header, std::size_t& length) {
  bool found = false;
  while (!header.empty()) {
    std::size_t end = header.find("\r\n");
    std::string_view line = header.substr(0, end);
    header.remove_prefix(end == std::string_view::npos ? header.size() : end + 2);
    std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return false;
    if (!SameIgnoringCase(line.substr(0, colon), "Content-Length")) continue;
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    while (!value.empty() && value.back() == ' ') value.remove_suffix(1);
    if (value.empty() || value.size() > 12) return false;
    length = 0;
    for (char c : value) {
      if (c < '0' || c > '9') return false;
      length = length * 10 + static_cast<std::size_t>(c - '0');
    }
    found = true;
  }
  return found;
}

}  // namespace

MessageReader::Status MessageReader::Next(std::string& body, std::string& error) {
  std::size_t end = buffer_.find("\r\n\r\n");
  if (end == std::string::npos) {
    if (buffer_.size() <= kMostHeaderBytes) return Status::kNeedMore;
    buffer_.clear();
    error = "a header longer than 4096 bytes";
    return Status::kBad;
  }
  std::size_t length = 0;
  bool known = ContentLength(std::string_view(buffer_).substr(0, end), length);
  std::size_t start = end + 4;
  if (!known) {
    buffer_.erase(0, start);
    error = "a header without a valid Content-Length";
    return Status::kBad;
  }
  if (length > kMostMessageBytes) {
    // Refused with its header; what follows is read as the next message's,
    // so that no length makes the server read on without bound.
    buffer_.erase(0, start);
    error = "a message of more than 4 MiB";
    return Status::kBad;
  }
  if (buffer_.size() - start < length) return Status::kNeedMore;
  body.assign(buffer_, start, length);
  buffer_.erase(0, start + length);
  return Status::kMessage;
}

std::string Framed(std::string_view body) {
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + std::string(body);
}

}  // namespace qlix::lsp
