// A run-time error: a condition that a service cannot handle. It unwinds to
// the run, which reports it and ends with kRuntimeErrorExitCode.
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
