#include "skin/skin_application.h"

namespace skin {

void OnMainWindowCreated(const runtime::EventContext&) {}

}  // namespace skin
