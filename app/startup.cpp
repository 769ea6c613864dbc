#include "app/windows.h"
#include "platform/runtime/program_entry.h"

namespace runtime {

int ProgramMain(const Services& services) {
    services.windows.LoadWindow(app::kLauncherWindow, /*modal=*/false);
    services.windows.RunMessageLoop();
    return 0;  // whatever ended the loop
}

}  // namespace runtime
