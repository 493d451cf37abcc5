#include "platform/process.h"

namespace qlix {

// Nothing to prepare: the console sets its own handlers when it opens.
void PrepareProcess() {}

}  // namespace qlix
