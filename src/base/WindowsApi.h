#pragma once

// The one way into the Windows headers for the Win32 side of the program: lean (without the
// rarely used parts such as sockets and cryptography), without the min and max macros, and
// without the macros that windows.h makes of names that are also ours (base::DeleteFile,
// TVornCompress::CopyFile, TCanvas::TextOut). windows.h includes itself only once, so once this
// header has undone them no later include brings them back, and include order does not matter.
// Win32 functions of those names are called by their W names (DeleteFileW, CopyFileW).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif

#include <windows.h>

#undef CopyFile
#undef DeleteFile
#undef TextOut
