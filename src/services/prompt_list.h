// The menu's prompts, kept in an area accounted as the original program did:
// 1500 bytes, each prompt taking 10 bytes plus its text.
#pragma once

#include <cstdint>
#include <memory>

#include "script/text.h"

namespace qlix {

struct Prompt {
  uint8_t row = 0;
  uint8_t column = 0;
  int16_t number = 0;
  FixedText<kDelimitedTextCapacity> text;
};

struct PromptList {
  static constexpr int kAreaBytes = 1500;
  static constexpr int kBytesPerPrompt = 10;
  // A prompt is accepted only while more than this is left in the area.
  static constexpr int kReserveBytes = 520;
  // Enough for the most prompts the area accepts (those with empty texts).
  static constexpr int kMaxPrompts = (kAreaBytes - kReserveBytes) / kBytesPerPrompt + 1;

  std::unique_ptr<Prompt[]> area;  // taken when the first prompt is added
  int count = 0;
  int bytes_used = 0;
};

}  // namespace qlix
