/*
 * Turns .bmp bytes or a module's bitmap resource into a GDI bitmap, and keeps the bytes beside the
 * handle so that the picture can be written out again. Resource loading and the streamed "Data"
 * property both end in LoadFromData. Handle, size and bytes are replaced together, and only then
 * does OnChange run. A picture object wraps one bitmap and passes its change notice on.
 */
#include "forms/Bitmap.h"

#include <cstring>

#include "base/ClassBuilder.h"
#include "base/Unicode.h"
#include "forms/BmpFile.h"
#include "forms/FormsErrors.h"

namespace forms {

const base::TClassInfo& TBitmap::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TBitmap>("TBitmap", &base::TPersistent::StaticClassInfo())
          .Binary("Data", &TBitmap::Data, &TBitmap::SetData)
          .Build();
  return info;
}

// Takes ownership of handle and reads the size back from GDI; null gives 0 x 0. A height of -32 is
// stored as 32. Callers set data_ and call Changed themselves.
void TBitmap::TakeHandle(HBITMAP handle) {
  handle_.Reset(handle);
  BITMAP info{};
  if (handle != nullptr && GetObjectW(handle, sizeof(info), &info) != 0) {
    width_ = info.bmWidth;
    height_ = info.bmHeight < 0 ? -info.bmHeight : info.bmHeight;
  } else {
    width_ = 0;
    height_ = 0;
  }
}

void TBitmap::LoadFromResourceName(HINSTANCE module, const std::string& name) {
  // Read as bytes rather than through LoadImage, so that Data() gives the picture back as a .bmp
  // file like a picture loaded from data.
  const std::wstring wide = base::Widen(name);
  // Each step passes a null on, so the one check below covers a failure of any of them.
  HRSRC resource = FindResourceW(module, wide.c_str(), RT_BITMAP);
  HGLOBAL loaded = resource != nullptr ? LoadResource(module, resource) : nullptr;
  const auto* bytes = loaded != nullptr ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
  if (bytes == nullptr) throw EInvalidGraphic("Bitmap resource %s was not found", {name});
  LoadFromData(BmpFileFromPackedDib(std::span<const uint8_t>(bytes, SizeofResource(module, resource))));
}

void TBitmap::LoadFromData(std::span<const uint8_t> data) {
  if (data.empty()) {
    Clear();
    return;
  }
  // Parsing and creation may throw, so both come before TakeHandle: a failed load leaves the
  // previous picture, its bytes and its listeners untouched.
  TDibImage image = ParseBmpFile(data);
  void* bits = nullptr;
  TScreenDC screen;
  HBITMAP handle = CreateDIBSection(screen.Get(), reinterpret_cast<const BITMAPINFO*>(image.info.data()),
                                    DIB_RGB_COLORS, &bits, nullptr, 0);
  if (handle == nullptr || bits == nullptr) {
    throw EInvalidGraphic("Bitmap image of %d x %d pixels could not be created", {image.width, image.height});
  }
  std::memcpy(bits, image.pixels.data(), image.pixels.size());
  GdiFlush();
  TakeHandle(handle);
  data_.assign(data.begin(), data.end());
  Changed();
}

void TBitmap::Clear() {
  // Clearing an already empty bitmap does not fire OnChange.
  if (Empty() && data_.empty()) return;
  TakeHandle(nullptr);
  data_.clear();
  Changed();
}

void TBitmap::Assign(const base::TPersistent& source) {
  if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
    Assign(picture->Bitmap());
    return;
  }
  const auto* other = dynamic_cast<const TBitmap*>(&source);
  if (other == nullptr) {
    base::TPersistent::Assign(source);
    return;
  }
  if (other == this) return;
  // Stays null for an empty source, which then empties this bitmap too.
  HBITMAP copy = nullptr;
  if (!other->Empty()) {
    copy = static_cast<HBITMAP>(CopyImage(other->Handle(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (copy == nullptr) throw EInvalidGraphic("Bitmap image could not be copied");
  }
  TakeHandle(copy);
  data_ = other->data_;
  Changed();
}

void TBitmap::Changed() {
  if (OnChange) OnChange();
}

TPicture::TPicture() {
  // The callback captures this, so it depends on the picture staying at its address; copying is
  // deleted in the class.
  bitmap_.OnChange = [this] {
    if (OnChange) OnChange();
  };
}

const base::TClassInfo& TPicture::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TPicture>("TPicture", &base::TPersistent::StaticClassInfo())
          .Binary("Data", &TPicture::Data, &TPicture::SetData)
          .Build();
  return info;
}

void TPicture::Assign(const base::TPersistent& source) {
  if (const auto* picture = dynamic_cast<const TPicture*>(&source)) {
    bitmap_.Assign(picture->bitmap_);
  } else {
    bitmap_.Assign(source);
  }
}

}  // namespace forms
