// A run-time error: a condition that a service cannot handle. It unwinds to
// the run, which reports it and ends with kRuntimeErrorExitCode.
//
// How errors travel, once for the whole program:
// - Inside a run, only the errors a script can see (this struct) are thrown:
//   a service throws, the run catches, reports and ends. Nothing else in the
//   core throws, and nothing calls exit().
// - An adapter of the machine (platform/) returns what went wrong, one form
//   per boundary: a byte source minus the system's error code, a file
//   writer false with the reason in a string, an opener null, a console's
//   write nothing at all (a lost terminal loses only output).
// - Running out of memory (std::bad_alloc) is caught once, at the top of
//   main, after the consoles have put the terminal back.
#pragma once

namespace qlix {

// The exit status after a run-time error: the code that menu callers already
// treat as "cancelled", so a failing script never acts as if a choice was made.
inline constexpr int kRuntimeErrorExitCode = 255;

inline constexpr int kErrorPromptAreaFull = 271;
inline constexpr int kErrorNoPromptMemory = 273;
inline constexpr int kErrorNoPrompt = 310;

struct RuntimeError {
  int number;  // the error number shown to the user
};

}  // namespace qlix
