// The options' standard streams kept in memory, for tests.
#pragma once

#include <string>
#include <string_view>

#include "invocation/text_streams.h"

namespace qlix {

class StringStreams : public TextStreams {
 public:
  void Out(std::string_view text) override { out.append(text); }
  void Err(std::string_view text) override { err.append(text); }
  std::string out;
  std::string err;
};

}  // namespace qlix
