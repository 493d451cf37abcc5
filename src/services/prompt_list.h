// The menu's prompts. Their room is accounted as a 1500-byte area in which
// each prompt takes 10 bytes plus its text, and a prompt is accepted only
// while more than 520 bytes remain: scripts rely on that exact limit (run-time
// error 271), so it is kept as a count of bytes, not of prompts.
#pragma once

#include <cstdint>
#include <vector>

#include "vocabulary/text.h"

namespace qlix {

// Prompts are numbered 1, 2, 3 in definition order: a prompt's number is its
// index in the list plus one.
inline constexpr int16_t kFirstPromptNumber = 1;

// A text placed on the screen with the colour it is drawn in: a menu's
// countdown, or an entry's message.
struct PlacedText {
  bool set = false;
  uint8_t row = 0;
  uint8_t column = 0;
  uint8_t colour = 0x07;
  DelimitedText text;
};

struct Prompt {
  uint8_t row = 0;
  uint8_t column = 0;
  DelimitedText text;
  PlacedText message;  // shown while the entry is highlighted; takes no room in the area
};

struct PromptList {
  static constexpr int kAreaBytes = 1500;
  static constexpr int kBytesPerPrompt = 10;
  // A prompt is accepted only while more than this is left in the area.
  static constexpr int kReserveBytes = 520;
  // Enough for the most prompts the area accepts (those with empty texts).
  static constexpr int kMaxPrompts = (kAreaBytes - kReserveBytes) / kBytesPerPrompt + 1;
  // A menu with a list counts entries instead: every exit code below 255,
  // which a cancel gives.
  static constexpr int kMostListEntries = 254;

  // Whether one more prompt is accepted after prompts that took `bytes_used`.
  static bool Accepts(int bytes_used) { return kAreaBytes - bytes_used > kReserveBytes; }
  // What a prompt with a text of that length takes of the area.
  static int BytesFor(std::size_t text_length) {
    return kBytesPerPrompt + static_cast<int>(text_length);
  }

  static int16_t NumberAt(int index) { return static_cast<int16_t>(index + kFirstPromptNumber); }

  // Room for the most prompts is taken when the first is added; each is made
  // as it is added, so that memory is touched only for the prompts there are.
  std::vector<Prompt> area;
  int count = 0;
  int bytes_used = 0;
};

}  // namespace qlix
