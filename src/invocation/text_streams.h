// Where the options' text goes: standard output and standard error in the
// program, strings in the tests.
#pragma once

#include <string>
#include <string_view>

namespace qlix {

class TextStreams {
 public:
  virtual ~TextStreams() = default;
  virtual void Out(std::string_view text) = 0;
  // Standard error comes after everything written to standard output so far.
  virtual void Err(std::string_view text) = 0;
};

// Both streams kept in memory, for tests.
class StringStreams : public TextStreams {
 public:
  void Out(std::string_view text) override { out.append(text); }
  void Err(std::string_view text) override { err.append(text); }
  std::string out;
  std::string err;
};

}  // namespace qlix
