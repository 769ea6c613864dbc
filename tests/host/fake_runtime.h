/*
 * One object stands behind all four services, so a request made through any of them lands in the
 * same public records, which a test reads once the code under test has returned. The file
 * operations share one map from full path to contents, and the library call looks into it as well
 * to note whether the library's file was there at that moment. Outcomes are steered beforehand
 * through the public settings, such as the set of operations that are to fail. Nothing clears the
 * records, so a test that needs a clean slate makes a new object.
 */
#pragma once

// A second implementation of the runtime's services that records every
// request and keeps files in memory, so handlers and the skin module can be
// checked without a window system.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/runtime.h"

namespace fake {

struct Load {
    // Kept as an address, not a copy, so that a test can tell by identity which description was
    // loaded.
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

// The block and the text are copied out because the caller may free its memory as soon as the call
// returns. After that, the addresses in `arguments` are good for comparing but not for reading.
struct EntryCall {
    std::u16string library;
    std::string entry;
    runtime::EntryArguments arguments;
    std::vector<std::uint8_t> block;  // the bytes behind the first two arguments, during the call
    std::string text;                 // the text behind the third argument
    bool library_file_present;        // the library's file was in the program's folder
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

    // Files. Every operation is logged as "<operation> <path>"; an operation
    // named in failing_operations fails (a failing write leaves half the block).
    std::u16string ProgramFolder() override {
        // Counted apart from `file_calls`, so asking for the folder leaves the file log unchanged.
        ++folder_requests;
        return program_folder;
    }
    bool FileExists(const std::u16string& path) override {
        file_calls.push_back(u"exists " + path);
        return files.contains(path);
    }
    std::u16string CreateUniqueFile(const std::u16string& folder) override {
        file_calls.push_back(u"create " + folder);
        // An empty path is the failure signal; skin::EnsureSkinEngineFile stops on it before
        // writing anything.
        if (Fails(u"create")) return {};
        std::u16string path;
        // The path starts empty, so the first name is tried without a lookup condition; after that
        // the letter advances until a name is free. With "~tmpa" taken, the result ends in
        // "~tmpb".
        for (char16_t n = u'a'; path.empty() || files.contains(path); ++n) path = folder + u"\\~tmp" + n;
        // The name is taken at once, so a second call cannot return it again while this entry
        // exists.
        files[path] = File{};
        return path;
    }
    bool WriteWholeFile(const std::u16string& path, runtime::ByteBlock block) override {
        file_calls.push_back(u"write " + path);
        // A failing write of 5 bytes stores 2 and returns false, which leaves the partial file
        // that a caller has to clean up.
        const std::uint32_t written = Fails(u"write") ? block.count / 2 : block.count;
        files[path].bytes.assign(block.bytes, block.bytes + written);
        return written == block.count;
    }
    bool SetAttributes(const std::u16string& path, std::uint32_t attributes) override {
        file_calls.push_back(u"attributes " + path);
        const auto file = files.find(path);
        if (file == files.end() || Fails(u"attributes")) return false;
        file->second.attributes = attributes;
        return true;
    }
    bool MoveFileNoReplace(const std::u16string& from, const std::u16string& to) override {
        file_calls.push_back(u"move " + from + u" " + to);
        const auto file = files.find(from);
        // A refused move changes nothing: the source keeps its name and content, so the caller can
        // still remove it.
        if (file == files.end() || files.contains(to) || Fails(u"move")) return false;
        // Adding an entry to a std::map leaves its iterators valid, so `file` still points at the
        // source here.
        files[to] = std::move(file->second);
        files.erase(from);
        return true;
    }
    bool RemoveFile(const std::u16string& path) override {
        file_calls.push_back(u"remove " + path);
        return files.erase(path) == 1;
    }

    // Libraries
    bool CallEntry(const char16_t* library, const char* entry, const runtime::EntryArguments& arguments) override {
        // The file's presence is settled before the hook runs, so a hook that changes `files` does
        // not alter it. The path is joined the same way as in skin::EnsureSkinEngineFile and has
        // to match it exactly.
        EntryCall call{library, entry, arguments, {}, {}, files.contains(program_folder + u"\\" + library)};
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(arguments[0]);
        // A call without a skin passes address 0, which leaves the block empty.
        if (bytes != nullptr) call.block.assign(bytes, bytes + arguments[1]);
        if (arguments[2] != 0) call.text = reinterpret_cast<const char*>(arguments[2]);
        // Runs while the caller's memory is still alive and before this call is added to
        // `entry_calls`.
        if (during_call) during_call(arguments);
        entry_calls.push_back(std::move(call));
        // Only the result depends on this setting; the call is recorded either way.
        return library_present;
    }

    // The services refer to this object, so it must outlive them.
    runtime::Services services() { return {*this, *this, *this, *this}; }

    std::vector<Load> loads;
    int message_loops = 0;
    std::vector<BrowserCommand> browser_commands;
    std::vector<std::string> opened_addresses;

    std::u16string program_folder = u"C:\\Games\\Zorvane";
    int folder_requests = 0;
    std::map<std::u16string, File> files;
    std::vector<std::u16string> file_calls;
    // Holds bare names without a path, "create", "write", "attributes" or "move"; a name in it
    // fails for every path.
    std::set<std::u16string> failing_operations;

    std::vector<EntryCall> entry_calls;
    bool library_present = true;
    std::function<void(const runtime::EntryArguments&)> during_call;  // runs inside each call

private:
    bool Fails(const std::u16string& operation) const { return failing_operations.contains(operation); }
};

}  // namespace fake
