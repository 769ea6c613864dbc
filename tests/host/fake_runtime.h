#pragma once

// A second implementation of the runtime's services that records every
// request and keeps files in memory, so handlers and the skin module can be
// checked without a window system.

#include <map>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace fake {

struct Load {
    const runtime::WindowDescription* window;
    bool modal;
};

struct BrowserCommand {
    runtime::WindowInstance window;
    std::string control;
    int command;
};

struct File {
    std::vector<std::uint8_t> bytes;
    std::uint32_t attributes = 0;
};

struct EntryCall {
    std::u16string library;
    std::string entry;
    runtime::EntryArguments arguments;
    std::vector<std::uint8_t> block;  // the bytes behind the first two arguments, during the call
    std::string text;                 // the text behind the third argument
};

class FakeRuntime final : public runtime::WindowService,
                          public runtime::ShellService,
                          public runtime::FileService,
                          public runtime::LibraryService {
public:
    // Windows
    void LoadWindow(const runtime::WindowDescription& window, bool modal) override {
        loads.push_back({&window, modal});
    }
    void RunMessageLoop() override { ++message_loops; }
    void SendBrowserCommand(runtime::WindowInstance window, const char* control, int command) override {
        browser_commands.push_back({window, control, command});
    }

    // Shell
    void OpenInDefaultBrowser(const char* address) override { opened_addresses.emplace_back(address); }

    // Files
    std::u16string ProgramFolder() override {
        ++folder_requests;
        return program_folder;
    }
    bool FileExists(const std::u16string& path) override {
        file_calls.push_back(u"exists " + path);
        return files.contains(path);
    }
    bool WriteWholeFile(const std::u16string& path, runtime::ByteBlock block) override {
        file_calls.push_back(u"write " + path);
        if (fail_writes) return false;
        files[path] = File{{block.bytes, block.bytes + block.count}, 0};
        return true;
    }
    bool SetFileAttributes(const std::u16string& path, std::uint32_t attributes) override {
        file_calls.push_back(u"attributes " + path);
        const auto file = files.find(path);
        if (file == files.end()) return false;
        file->second.attributes = attributes;
        return true;
    }

    // Libraries
    bool CallEntry(const char16_t* library, const char* entry, const runtime::EntryArguments& arguments) override {
        EntryCall call{library, entry, arguments, {}, {}};
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(arguments[0]);
        if (bytes != nullptr) call.block.assign(bytes, bytes + arguments[1]);
        if (arguments[2] != 0) call.text = reinterpret_cast<const char*>(arguments[2]);
        entry_calls.push_back(std::move(call));
        return library_present;
    }

    runtime::Services services() { return {*this, *this, *this, *this}; }

    std::vector<Load> loads;
    int message_loops = 0;
    std::vector<BrowserCommand> browser_commands;
    std::vector<std::string> opened_addresses;

    std::u16string program_folder = u"C:\\Games\\Zorvane";
    int folder_requests = 0;
    std::map<std::u16string, File> files;
    std::vector<std::u16string> file_calls;
    bool fail_writes = false;

    std::vector<EntryCall> entry_calls;
    bool library_present = true;
};

}  // namespace fake
