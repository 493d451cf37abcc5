// The terminal's input modes for the run: raw while Qlix runs, the user's own
// on every way out (normal end, run-time error, exit, every signal that ends
// the process, job stop), raw again on every continue and after every stop,
// even one that the kernel dropped. The one place that changes them. On the
// orderly ways out only the modes are restored here (the console hands the
// colours and the cursor back itself). After a signal or a crash, and before
// a stop, the bytes set with SetHandOver go out as well: the shell gets its
// colours and a visible cursor although the run's own end never came.
#pragma once

#include <string_view>

#include "terminal/line_editor.h"

namespace qlix::terminal_modes {

// The bytes written to the terminal when a signal ends the process
// (`on_signal`) and before the process stops (`on_stop`); at most 64 bytes
// each. Until set: the cursor shown and the colours reset on a signal,
// nothing before a stop.
void SetHandOver(std::string_view on_signal, std::string_view on_stop);

// Saves the modes of `fd` and makes its input raw: no echo, no line editing,
// no CR/NL translation; the interrupt keys keep their signals. Keys typed
// ahead are kept. Installs the handlers that restore the modes. False when
// `fd` is not a terminal.
bool EnterRaw(int fd);

// The terminal's own line editing as the line mode applies it itself.
struct LineEditing {
  bool echo = true;      // the terminal echoed typing
  LineEditingKeys keys;  // its erase, kill, word-erase and end-of-input keys
};
// For the line mode: the modes of `fd` saved and handled as EnterRaw does,
// its input read a byte at a time without echo (ICANON and ECHO off), so
// that the first key typed is seen at once; `editing` gets the terminal's
// own echo and editing keys. False when `fd` is not a terminal.
bool EnterLineInput(int fd, LineEditing& editing);
// Puts the saved modes back for good; idempotent and async-signal-safe.
void Restore();
// Without raw mode (the line mode): only reports continues, through WakeFd
// and TakeContinued; the terminal's modes are never changed.
void WatchContinues();
// Readable when the terminal needs drawing again (after a resize or a job
// continue); drain it with DrainWake. -1 before EnterRaw.
int WakeFd();
void DrainWake();
// Whether the process was continued after a stop (or its stop was dropped)
// since the last call; a resize is no continue.
bool TakeContinued();

}  // namespace qlix::terminal_modes
