#pragma once

// The common controls library is not one Windows always takes from its system directory, so the
// program does not import it: these load it from there by full path (base/SystemLibraries.h) at
// the first call and go to the procedures of the same name. Each raises EAPIRoutines when the
// library or the procedure cannot be found.

#include "base/WindowsApi.h"

#include <commctrl.h>

namespace forms::comctl {

BOOL InitControls(const INITCOMMONCONTROLSEX* controls);
HIMAGELIST CreateImageList(int width, int height, UINT flags, int initial, int grow);
BOOL DestroyImageList(HIMAGELIST list);
int ImageCount(HIMAGELIST list);
int AddImage(HIMAGELIST list, HBITMAP image, HBITMAP mask);
int AddMaskedImage(HIMAGELIST list, HBITMAP image, COLORREF maskColor);
BOOL RemoveAllImages(HIMAGELIST list);

}  // namespace forms::comctl
