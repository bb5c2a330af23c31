/*
 * Reaches the common controls library through procedures looked up at run time. Each wrapper asks
 * Procedure for its address on the first call, keeps it in a function-local static and passes
 * arguments and result straight through, except that RemoveAllImages supplies the index itself. An
 * image list made here stays with the caller until it is given to DestroyImageList.
 */
#include "forms/CommonControlsLibrary.h"

#include "base/SystemLibraries.h"

namespace forms::comctl {

namespace {

constexpr const char* kLibrary = "comctl32.dll";

// The procedure of the same name and type, found once.
template <class F>
F Procedure(const char* name) {
  return base::SystemProcedureAs<F>(kLibrary, name);
}

}  // namespace

BOOL InitControls(const INITCOMMONCONTROLSEX* controls) {
  // The decltype only names the type, so it creates no import. If the lookup throws, the static
  // stays unset and the next call tries again.
  static const auto procedure = Procedure<decltype(&::InitCommonControlsEx)>("InitCommonControlsEx");
  return procedure(controls);
}

HIMAGELIST CreateImageList(int width, int height, UINT flags, int initial, int grow) {
  static const auto procedure = Procedure<decltype(&::ImageList_Create)>("ImageList_Create");
  return procedure(width, height, flags, initial, grow);
}

BOOL DestroyImageList(HIMAGELIST list) {
  static const auto procedure = Procedure<decltype(&::ImageList_Destroy)>("ImageList_Destroy");
  return procedure(list);
}

int ImageCount(HIMAGELIST list) {
  static const auto procedure = Procedure<decltype(&::ImageList_GetImageCount)>("ImageList_GetImageCount");
  return procedure(list);
}

int AddImage(HIMAGELIST list, HBITMAP image, HBITMAP mask) {
  static const auto procedure = Procedure<decltype(&::ImageList_Add)>("ImageList_Add");
  return procedure(list, image, mask);
}

int AddMaskedImage(HIMAGELIST list, HBITMAP image, COLORREF maskColor) {
  static const auto procedure = Procedure<decltype(&::ImageList_AddMasked)>("ImageList_AddMasked");
  return procedure(list, image, maskColor);
}

BOOL RemoveAllImages(HIMAGELIST list) {
  // ImageList_RemoveAll is a macro over this, with the index -1.
  static const auto procedure = Procedure<decltype(&::ImageList_Remove)>("ImageList_Remove");
  return procedure(list, -1);
}

}  // namespace forms::comctl
