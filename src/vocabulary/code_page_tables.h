// The code pages a byte script may be read in: the character of each byte
// from 80h up, and the pairs of the double-byte pages, generated into
// code_page_tables.cc.
#pragma once

#include <cstdint>

namespace qlix {

// A double-byte page's pairs: for each lead byte 81h-FEh, its row of
// characters for the trail bytes 40h-FEh, packed. A row is a run of tokens,
// each counting from the character before it (0 at the row's start):
//   00h-3Fh: 1 to 64 trail bytes that make no character;
//   40h-7Fh: 1 to 64 characters, each the one before plus one;
//   80h-BFh: one character, the one before plus -32 to 31;
//   C0h-DFh and a byte: one character, the one before plus the 13 bits
//     less 4096;
//   E0h and two bytes: one character, written out (high byte first).
// Trail bytes past a row's last token make no character; a lead byte is a
// byte whose row is not empty.
struct DoubleBytePairs {
  uint32_t packed_start;    // where the page's rows start in kPackedPairs
  uint16_t row_start[127];  // where each row starts, from there; the last the end
};

// On Linux the packed pairs stand in a section of their own, which the
// release build's linker script (cmake/cold-sections.ld) maps apart from the
// rest: the kernel maps the pages of a file around each page a process
// touches, and this keeps them out of a run that reads no double-byte page.
#if defined(__ELF__)
#define QLIX_PACKED_PAIRS __attribute__((section("qlix_pairs")))
#else
#define QLIX_PACKED_PAIRS
#endif

// The tables hold no pointers, so that they stay in read-only data that is
// never written, not even once at the start.
struct CodePageTable {
  int number;  // 437, 850, 1252, ...
  char16_t upper_half[128];
  int pairs = -1;  // a double-byte page's, in kDoubleBytePairs
};

inline constexpr int kCodePageCount = 27;
extern const CodePageTable kCodePageTables[kCodePageCount];
extern const DoubleBytePairs kDoubleBytePairs[4];
extern const uint8_t kPackedPairs[];

}  // namespace qlix
