// The terminal's input modes for the run: raw while Qlix runs, the user's own
// on every way out (normal end, run-time error, exit, every signal that ends
// the process, job stop), raw again on every continue and after every stop,
// even one that the kernel dropped. The one place that changes them. On the
// orderly ways out only the modes are restored: what a script drew, its
// colours and its cursor stay as the script left them. After a signal or a
// crash the cursor is shown and the colours reset as well, since the run's
// own end (the menu shows the cursor) never comes.
#pragma once

namespace qlix::terminal_modes {

// Saves the modes of `fd` and makes its input raw: no echo, no line editing,
// no CR/NL translation; the interrupt keys keep their signals. Keys typed
// ahead are kept. Installs the handlers that restore the modes. False when
// `fd` is not a terminal.
bool EnterRaw(int fd);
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
