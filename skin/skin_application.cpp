#include "skin/skin_application.h"

#include <algorithm>
#include <memory>

#include "skin/skin_deployment.h"

namespace skin {

namespace {

constexpr char kAttachEntry[] = "SkinH_AttachRes";
constexpr char kEmptyText[] = "";

std::uintptr_t Address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

}  // namespace

void ApplySkin(const runtime::Services& services, SkinNumber number) {
    // The library is loaded at the call below, so its file must be in place first.
    EnsureSkinEngineFile(services.files);

    // The engine may use the bytes only during the call; it gets a copy of its
    // own so that the built-in skin is never handed out.
    std::unique_ptr<std::uint8_t[]> copy;
    runtime::ByteBlock chosen = kEmptyByteBlock;
    if (const auto skin = FindSkin(number)) {
        copy = std::make_unique_for_overwrite<std::uint8_t[]>(skin->count);
        std::copy_n(skin->bytes, skin->count, copy.get());
        chosen = {copy.get(), skin->count};
    }
    services.libraries.CallEntry(kSkinEngineFileName, kAttachEntry,
                                 {Address(chosen.bytes), chosen.count, Address(kEmptyText), 0, 0, 0});
}

void OnMainWindowCreated(const runtime::EventContext& event) { ApplySkin(event.services, kProgramSkin); }

}  // namespace skin
