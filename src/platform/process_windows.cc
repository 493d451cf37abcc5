#include <fcntl.h>
#include <io.h>

#include "platform/process.h"

namespace qlix {

// Standard input and output carry bytes as they are: no CR LF translation
// by the C runtime (every line end the program writes is already CR LF).
void PrepareProcess() {
  _setmode(0, _O_BINARY);
  _setmode(1, _O_BINARY);
}

}  // namespace qlix
