// UTF-8 and Windows' UTF-16, for names that must reach the wide API without
// passing through a code page. An unpaired surrogate, which a Windows name
// may hold, is kept as its own three-byte form (WTF-8), so that a name
// converted to UTF-8 and back is the same name.
#pragma once

#include <string>
#include <string_view>

#include "vocabulary/code_page.h"

namespace qlix {

inline std::string Utf8FromWide(std::wstring_view wide) {
  std::string text;
  for (std::size_t i = 0; i < wide.size(); ++i) {
    char32_t c = static_cast<char16_t>(wide[i]);
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < wide.size()) {
      char32_t low = static_cast<char16_t>(wide[i + 1]);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    char encoded[4];  // a lone surrogate takes the three-byte form like any character below U+10000
    text.append(encoded, EncodeUtf8(c, encoded));
  }
  return text;
}

// Bytes that are not UTF-8 (a name that never came from Utf8FromWide) are
// taken one for one as U+0080 to U+00FF would be.
inline std::wstring WideFromUtf8(std::string_view text) {
  std::wstring wide;
  for (std::size_t i = 0; i < text.size();) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    unsigned char lead = byte(0);
    int length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    bool whole = length > 0 && i + static_cast<std::size_t>(length) <= text.size();
    for (int k = 1; whole && k < length; ++k)
      whole = (byte(static_cast<std::size_t>(k)) & 0xC0) == 0x80;
    if (!whole) {
      wide += static_cast<wchar_t>(lead);
      ++i;
      continue;
    }
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) c = (c << 6) | (byte(static_cast<std::size_t>(k)) & 0x3F);
    if (c >= 0x10000) {
      wide += static_cast<wchar_t>(0xD800 + ((c - 0x10000) >> 10));
      wide += static_cast<wchar_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      wide += static_cast<wchar_t>(c);
    }
    i += static_cast<std::size_t>(length);
  }
  return wide;
}

}  // namespace qlix
