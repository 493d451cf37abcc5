// Writing a whole file so that a reader never sees half of it: the bytes go
// to a temporary file beside it, which then takes its name.
#pragma once

#include <string>
#include <string_view>

namespace qlix {

// False, with what went wrong in `error`, when the file could not be written.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace qlix
