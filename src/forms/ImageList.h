#pragma once

#include "base/Component.h"
#include "forms/Bitmap.h"
#include "forms/Colors.h"
#include "forms/Handles.h"

namespace forms {

// Small pictures of one size that tree and list views show beside their items, by index.
class TImageList : public base::TComponent {
 public:
  explicit TImageList(base::TComponent* owner);

  static const base::TClassInfo& StaticClassInfo();
  const base::TClassInfo& ClassInfo() const override { return StaticClassInfo(); }

  int Width() const { return width_; }
  void SetWidth(int width);
  int Height() const { return height_; }
  void SetHeight(int height);
  int Count() const;

  // Adds the images of a bitmap (as many as fit side by side); the mask's white pixels are
  // transparent. Returns the index of the first image added.
  int Add(const TBitmap& image, const TBitmap* mask = nullptr);
  // The same with every pixel of maskColor transparent.
  int AddMasked(const TBitmap& image, TColor maskColor);
  void Clear();

  HIMAGELIST Handle();

 private:
  void Resize();

  int width_ = 16;
  int height_ = 16;
  TImageListHandle handle_;
};

}  // namespace forms
