// The JSON library as the program uses it: without its stream code (it
// parses and writes strings only), and one way of writing JSON text.
#pragma once

#define JSON_NO_IO
#include <nlohmann/json.hpp>
#include <string>

namespace qlix::lsp {

// JSON on one line; text that is not UTF-8 gets U+FFFD in its place.
template <class JsonValue>
std::string OneLine(const JsonValue& value) {
  return value.dump(-1, ' ', false, JsonValue::error_handler_t::replace);
}

}  // namespace qlix::lsp
