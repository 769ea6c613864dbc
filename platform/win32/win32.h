#pragma once

// The one place that pulls in the Windows headers for the runtime's own files,
// with the settings they all share: the wide API and no min/max macros.

#ifndef UNICODE
#define UNICODE
#endif
#ifndef _UNICODE
#define _UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>
