// Process-wide set-up that the platform needs before the run starts.
#pragma once

namespace qlix {

void PrepareProcess();

}  // namespace qlix
