/*
 * Turns one finding into a JSON object on one line, with null for a line, column or code it lacks.
 */
#include "lsp/json_text.h"

#include "lsp/json_library.h"

namespace qlix::lsp {

std::string JsonObjectOf(const JsonFinding& f) {
  using Json = nlohmann::ordered_json;  // the fields in the order written
  // Tests for presence before dereferencing, so a 0 that is set stays 0.
  auto nullable = [](auto value) { return value ? Json(*value) : Json(nullptr); };
  Json object{{"file", std::string(f.file)},
              {"line", nullable(f.line)},
              {"column", nullable(f.column)},
              {"severity", std::string(f.severity)},
              {"code", f.code ? Json(std::string(*f.code)) : Json(nullptr)},
              {"message", std::string(f.message)}};
  return OneLine(object);
}

}  // namespace qlix::lsp
