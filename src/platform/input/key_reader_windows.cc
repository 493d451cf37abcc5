#include <io.h>
#include <windows.h>

#include "platform/input/key_reader.h"
#include "vocabulary/deadline.h"

namespace qlix {
namespace {

// Bytes that can be read at once without waiting: for a pipe what is in
// it, for a file or anything else assume more may come.
bool MoreWaiting(HANDLE handle) {
  DWORD available = 0;
  if (GetFileType(handle) != FILE_TYPE_PIPE) return true;
  return PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr) && available > 0;
}

constexpr int kStepMs = 5;

}  // namespace

bool KeyReader::Fill(int timeout_ms) {
  if (ended_) return false;
  HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(fd_));
  // A pipe cannot be waited on with a time limit: it is looked at in short steps.
  const Deadline deadline = Deadline::After(SteadyNowMs(), timeout_ms);
  while (!deadline.IsNever() && !MoreWaiting(handle)) {
    int left = deadline.RemainingMs(SteadyNowMs());
    if (left == 0) return false;
    Sleep(static_cast<DWORD>(left < kStepMs ? left : kStepMs));
  }
  char chunk[256];
  DWORD got = 0;
  if (!ReadFile(handle, chunk, sizeof(chunk), &got, nullptr) || got == 0) {
    ended_ = true;  // end of input or an error: no more keys will come
    return false;
  }
  Append(chunk, got);
  return true;
}

// Standard input on Windows is no terminal that answers queries.
bool KeyReader::AwaitCursorReport(int, TerminalPlace&) { return false; }

}  // namespace qlix
