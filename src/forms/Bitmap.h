#pragma once

#include "base/WindowsApi.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "base/Persistent.h"
#include "forms/Handles.h"

namespace forms {

// A picture in memory: loaded from a bitmap resource of a module or from the bytes of a .bmp
// file (the form project text stores pictures as such bytes, property "Data"). It may be empty.
class TBitmap : public base::TPersistent {
 public:
  TBitmap() = default;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  bool Empty() const { return handle_.Get() == nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  HBITMAP Handle() const { return handle_.Get(); }

  // Raises EInvalidGraphic when the module has no bitmap resource of that name.
  void LoadFromResourceName(HINSTANCE module, const std::string& name);
  // The bytes of a .bmp file; empty data empties the bitmap. Raises EInvalidGraphic.
  void LoadFromData(std::span<const uint8_t> data);
  // The .bmp bytes of the picture (empty for an empty bitmap).
  const std::vector<uint8_t>& Data() const { return data_; }
  void SetData(const std::vector<uint8_t>& data) { LoadFromData(data); }
  void Clear();

  // Copies the picture of another bitmap (an independent copy).
  void Assign(const base::TPersistent& source) override;

  // Runs after the picture changed.
  std::function<void()> OnChange;

 private:
  void Changed();
  void TakeHandle(HBITMAP handle);

  TBitmapHandle handle_;
  int width_ = 0;
  int height_ = 0;
  std::vector<uint8_t> data_;
};

// The picture property of images and pictures of the install components: a bitmap, reached in
// project text as "Picture.Data".
class TPicture : public base::TPersistent {
 public:
  TPicture();
  TPicture(const TPicture&) = delete;
  TPicture& operator=(const TPicture&) = delete;

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  TBitmap& Bitmap() { return bitmap_; }
  const TBitmap& Bitmap() const { return bitmap_; }
  const std::vector<uint8_t>& Data() const { return bitmap_.Data(); }
  void SetData(const std::vector<uint8_t>& data) { bitmap_.LoadFromData(data); }
  void Assign(const base::TPersistent& source) override;

  std::function<void()> OnChange;

 private:
  TBitmap bitmap_;
};

}  // namespace forms
