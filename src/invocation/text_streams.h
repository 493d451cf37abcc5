// Where the options' text goes: standard output and standard error in the
// program. Abstract so that tests keep both in strings.
#pragma once

#include <string_view>

namespace qlix {

class TextStreams {
 public:
  virtual ~TextStreams() = default;
  virtual void Out(std::string_view text) = 0;
  // Standard error comes after everything written to standard output so far.
  virtual void Err(std::string_view text) = 0;
};

}  // namespace qlix
