// The engine's one entry, SkinH_AttachRes: decodes a skin, makes its drawing
// objects and puts it on the calling thread's windows, those open now and
// those created later. The engine keeps its state for the life of the
// process, so it holds itself loaded once a skin is on.

#include <utility>

#include "platform/skin_engine/skin_resources.h"
#include "platform/skin_engine/subclass.h"
#include "platform/skin_engine/window_tracker.h"

namespace skin_engine {

namespace {

enum AttachResult : int {
    kAttached = 0,
    kNoSkin = 1,         // null bytes or a count of 0
    kMalformedSkin = 2,  // the bytes are no skin the loader accepts
    kNoResources = 3,    // GDI could not make the skin's objects
    kNoHook = 4,         // window creation cannot be watched
};

// The current skin's drawing objects. Replaced whole by each successful attach;
// the previous skin's objects go with the assignment.
SkinResources current_skin;
bool skin_attached = false;

// Pins the engine in the process: skinned windows and the creation hook call
// into it for as long as the process lives.
HMODULE PinnedEngineModule() {
    HMODULE engine = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                       reinterpret_cast<LPCWSTR>(&PinnedEngineModule), &engine);
    return engine;
}

}  // namespace

const SkinResources* CurrentSkin() { return skin_attached ? &current_skin : nullptr; }

}  // namespace skin_engine

// `bytes`: the stored skin, valid only during the call; `count`: its size.
// The text and the three integers are accepted and not used.
extern "C" int __stdcall SkinH_AttachRes(const unsigned char* bytes, unsigned count, const char* /*text*/,
                                        int, int, int) {
    using namespace skin_engine;
    if (!bytes || count == 0) return kNoSkin;
    LoadedSkin skin;
    if (!LoadSkin(bytes, count, skin)) return kMalformedSkin;
    SkinResources resources;
    if (!resources.Build(std::move(skin))) return kNoResources;
    if (!HookWindowCreation(PinnedEngineModule())) return kNoHook;
    current_skin = std::move(resources);
    skin_attached = true;
    SkinThreadWindows();
    return kAttached;
}
