// The program's command line: the tail as one argument, for the script
// lookup, and as words, for the options.
#pragma once

#include <string>
#include <vector>

namespace qlix {

// Everything after the program's name, leading blanks and tabs removed.
void GetCommandTail(int argc, const char* const* argv, std::string& out);
// The tail from words (POSIX): the words joined by single blanks, leading
// blanks and tabs removed.
void BuildArgument(int argc, const char* const* argv, std::string& out);
// The words after the program's name, as the system splits them.
std::vector<std::string> GetCommandWords(int argc, const char* const* argv);

}  // namespace qlix
