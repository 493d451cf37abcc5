// One finding as a JSON object, for qlix --check --format=json: the same
// JSON library as the language server's, so that the program writes JSON
// one way. Text that is not UTF-8 is written with U+FFFD in its place.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qlix::lsp {

struct JsonFinding {
  std::string_view file;
  std::optional<uint64_t> line, column;  // null where there is none
  std::string_view severity;
  std::optional<std::string_view> code;
  std::string_view message;
};

std::string JsonObjectOf(const JsonFinding& finding);

}  // namespace qlix::lsp
