#include "skin/skin_deployment.h"

#include "skin/skin_engine_image.h"

namespace skin {

namespace {

constexpr std::uint32_t kHiddenAlone = 0x2;  // FILE_ATTRIBUTE_HIDDEN and no other attribute

}  // namespace

void EnsureSkinEngineFile(runtime::FileService& files) {
    const std::u16string folder = files.ProgramFolder();
    // Without the program's folder the path would name the current drive's root.
    if (folder.empty()) return;
    const std::u16string path = folder + u"\\" + kSkinEngineFileName;
    if (files.FileExists(path)) return;

    // Written under a fresh name beside it and renamed only once complete and
    // hidden, so that the library's name never holds a partial file (which
    // would count as present for ever) and a rival copy is never replaced.
    const std::u16string temporary = files.CreateUniqueFile(folder);
    if (temporary.empty()) return;
    const bool placed = files.WriteWholeFile(temporary, SkinEngineImage()) &&
                        files.SetAttributes(temporary, kHiddenAlone) &&
                        files.MoveFileNoReplace(temporary, path);
    if (!placed) files.RemoveFile(temporary);
}

}  // namespace skin
