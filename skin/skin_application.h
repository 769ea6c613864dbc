#pragma once

#include "platform/runtime/runtime.h"

namespace skin {

// Bound to MainWindow's created event: puts skin 13 on the program's windows.
void OnMainWindowCreated(const runtime::EventContext& event);

}  // namespace skin
