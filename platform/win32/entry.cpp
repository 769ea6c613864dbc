// The executable's entry: builds the Win32 services and runs the program.

#include "platform/runtime/program_entry.h"
#include "platform/win32/file_service.h"
#include "platform/win32/library_service.h"
#include "platform/win32/win32_runtime.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    win32::Win32FileService files;
    win32::Win32LibraryService libraries;
    win32::Win32Runtime runtime(instance, files, libraries);
    return runtime::ProgramMain(runtime.services());
}
