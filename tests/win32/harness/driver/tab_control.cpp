/*
 * Reads and operates a tab control owned by another process. Queries answered by a plain number
 * are sent directly; those answered through a pointer use a RemoteBlock, whose address goes with
 * the message and whose content is then read back. ChooseTab finds an item's rectangle this way,
 * clicks its middle and checks the selection.
 */
#include "driver/tab_control.h"

#include <commctrl.h>

#include "driver/handles.h"
#include "driver/user_input.h"
#include "driver/wait.h"

namespace driver {

namespace {

// In characters with the terminator, so captions are cut at 255.
constexpr int kCaptionCapacity = 256;

// Memory in the process that owns a control: messages whose parameters are
// pointers are answered there, so the buffers they point to must live there.
class RemoteBlock {
public:
    RemoteBlock(HWND control, std::size_t size) {
        DWORD owner = 0;
        GetWindowThreadProcessId(control, &owner);
        process_ = UniqueHandle(OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, owner));
        if (process_) address_ = VirtualAllocEx(process_.get(), nullptr, size, MEM_COMMIT, PAGE_READWRITE);
        // The address also stays null when the process could not be opened, so one check covers
        // both steps. The destructor does not run after this throw, but process_ still closes its
        // handle.
        if (!address_) throw DriverError("cannot reach the memory of the process that owns the control");
    }
    RemoteBlock(const RemoteBlock&) = delete;
    RemoteBlock& operator=(const RemoteBlock&) = delete;
    // Runs before process_ is destroyed, so the handle is still open. MEM_RELEASE requires a size
    // of 0 and frees the whole block.
    ~RemoteBlock() { VirtualFreeEx(process_.get(), address_, 0, MEM_RELEASE); }

    void* address() const { return address_; }
    void* at(std::size_t offset) const { return static_cast<char*>(address_) + offset; }

    void Write(std::size_t offset, const void* data, std::size_t size) const {
        WriteProcessMemory(process_.get(), at(offset), data, size, nullptr);
    }
    void Read(std::size_t offset, void* data, std::size_t size) const {
        ReadProcessMemory(process_.get(), at(offset), data, size, nullptr);
    }

private:
    UniqueHandle process_;
    void* address_ = nullptr;
};

}  // namespace

std::vector<std::wstring> TabCaptions(HWND tab_control) {
    const int count = static_cast<int>(SendMessageW(tab_control, TCM_GETITEMCOUNT, 0, 0));
    // The block holds the item structure first and the caption text right behind it.
    const std::size_t text_offset = sizeof(TCITEMW);
    const RemoteBlock block(tab_control, text_offset + kCaptionCapacity * sizeof(wchar_t));
    std::vector<std::wstring> captions;
    for (int index = 0; index < count; ++index) {
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        // This address is valid only in the owner's process and must not be dereferenced here. The
        // structure has this process's layout, so both processes need the same pointer size.
        item.pszText = static_cast<wchar_t*>(block.at(text_offset));
        item.cchTextMax = kCaptionCapacity;
        block.Write(0, &item, sizeof item);
        wchar_t caption[kCaptionCapacity] = L"";
        // SendMessageW returns after the control has answered, so the text is ready to read. If
        // the message fails the caption stays empty, which keeps positions in the result equal to
        // tab indexes.
        if (SendMessageW(tab_control, TCM_GETITEMW, index, reinterpret_cast<LPARAM>(block.address())))
            block.Read(text_offset, caption, sizeof caption);
        caption[kCaptionCapacity - 1] = L'\0';
        captions.emplace_back(caption);
    }
    return captions;
}

RECT TabItemRect(HWND tab_control, int index) {
    const RemoteBlock block(tab_control, sizeof(RECT));
    RECT rect{};
    if (!SendMessageW(tab_control, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(block.address())))
        throw DriverError("the tab control has no item " + std::to_string(index));
    block.Read(0, &rect, sizeof rect);
    return rect;
}

// Gives -1 when no tab is selected.
int SelectedTab(HWND tab_control) { return static_cast<int>(SendMessageW(tab_control, TCM_GETCURSEL, 0, 0)); }

// A click that lands while the window is still coming up can be lost (see
// ClickUntil); like a player, click again.
void ChooseTab(HWND tab_control, int index) {
    constexpr auto kPatience = std::chrono::milliseconds(3000);
    WaitOrThrow(
        [&] {
            // Fetched again for each click, as the layout may still change. An item from 10 to 90
            // is clicked at x = 50.
            const RECT item = TabItemRect(tab_control, index);
            ClickAt(tab_control, POINT{(item.left + item.right) / 2, (item.top + item.bottom) / 2});
            // Gives the control three seconds to take the click before the next one.
            return static_cast<bool>(WaitUntil([&] { return SelectedTab(tab_control) == index; }, "", kPatience));
        },
        "tab " + std::to_string(index) + " to be chosen");
}

}  // namespace driver
