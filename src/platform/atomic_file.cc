/*
 * Fills a sibling file and renames it over the target, so the target keeps its old content until
 * the new bytes are complete.
 */
#include "platform/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace qlix {

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  const std::string temporary = path + ".qlix-partial";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = std::strerror(errno);
      return false;
    }
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what the stream still buffers, so the check below also sees a late write
    // error.
    out.close();
    if (!out) {
      error = "write failed";
      std::filesystem::remove(temporary);
      return false;
    }
  }
  std::error_code code;
  std::filesystem::rename(temporary, path, code);
  if (code) {
    // The message is taken first, because the remove below overwrites `code`.
    error = code.message();
    std::filesystem::remove(temporary, code);
    return false;
  }
  return true;
}

}  // namespace qlix
