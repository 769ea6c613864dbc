#pragma once

#include "platform/runtime/runtime.h"

namespace runtime {

// The program's entry, called once by the runtime on its GUI thread. What it
// returns is the process's exit code.
int ProgramMain(const Services& services);

}  // namespace runtime
