/*
 * Turns buffered bytes into key codes. Next serves keys decoded earlier first, then alternates
 * between decoding the buffer with TakeKey and reading more with Fill. Both work on bytes_, and
 * ended_ makes every decode final.
 */
#include "platform/key_reader.h"

#include "services/key_codes.h"

namespace qlix {

bool KeyReader::TakeKey(bool paused, uint16_t& key) {
  while (!bytes_.empty()) {
    DecodedKey d = DecodeKey(bytes_, {utf8_, paused || ended_});
    if (d.status == DecodeStatus::kNeedMore) return false;
    // Removed before the status is examined, so swallowed sequences and cursor reports leave the
    // buffer too.
    bytes_.erase(0, d.consumed);
    if (d.status == DecodeStatus::kSwallowed) continue;
    if (d.status == DecodeStatus::kCursorReport && awaiting_report_) {
      // Reports count from 1, the stored place from 0: row 5 becomes 4, and 0 stays 0.
      report_.row = static_cast<uint8_t>(d.row > 0 ? d.row - 1 : 0);
      report_.column = static_cast<uint8_t>(d.column > 0 ? d.column - 1 : 0);
      got_report_ = true;
      continue;
    }
    key = d.key;
    return true;
  }
  return false;
}

uint16_t KeyReader::Next() {
  uint16_t key = 0;
  if (!early_keys_.empty()) {
    key = early_keys_.front();
    early_keys_.pop_front();
    return key;
  }
  for (;;) {
    if (TakeKey(false, key)) return key;
    if (ended_) {
      if (TakeKey(true, key)) return key;
      return key::kEsc;
    }
    // Bytes that may start a sequence get a short time to be completed.
    bool partial = !bytes_.empty();
    // Only a timeout with bytes pending forces a decode; otherwise the loop tries again.
    if (!Fill(partial ? kEscTimeoutMs : -1) && partial && TakeKey(true, key)) return key;
  }
}

}  // namespace qlix
