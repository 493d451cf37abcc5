// The code pages a byte script may be read in: the character of each byte
// from 80h up, generated into code_page_tables.cc.
#pragma once

#include <cstdint>

namespace qlix {

struct CodePageTable {
  int number;  // 437, 850, 1252, ...
  char16_t upper_half[128];
};

inline constexpr int kCodePageCount = 23;
extern const CodePageTable kCodePageTables[kCodePageCount];

}  // namespace qlix
