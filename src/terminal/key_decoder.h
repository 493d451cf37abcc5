// Turns the bytes a terminal sends for key presses into key codes. A pure
// function: the caller owns the bytes and the timeout after a lone Esc.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vocabulary/key_codes.h"

namespace qlix {

enum class DecodeStatus {
  kKey,           // `key` was decoded from the first `consumed` bytes
  kNeedMore,      // the bytes may be the start of a longer sequence
  kSwallowed,     // the first `consumed` bytes make no key and are dropped
  kCursorReport,  // a cursor position report (CSI row ; column R): never a key
};

struct DecodedKey {
  DecodeStatus status = DecodeStatus::kNeedMore;
  KeyCode key = 0;
  std::size_t consumed = 0;
  int row = 0;     // of a cursor report, counted from 1
  int column = 0;  // of a cursor report, counted from 1
};

struct DecoderOptions {
  // Bytes from 80h up are UTF-8 characters, each key the character (a byte
  // that starts none is dropped); otherwise each byte is a key of its own.
  bool utf8 = false;
  // No more bytes are coming soon (the Esc timeout ran out, or input ended):
  // a lone Esc is the Esc key and an unfinished sequence is dropped.
  bool input_paused = false;
};

// A sequence (CSI or SS3) still unfinished after 64 bytes is unknown: its
// first 64 bytes are swallowed and decoding goes on after them.
DecodedKey DecodeKey(std::string_view bytes, DecoderOptions options);

}  // namespace qlix
