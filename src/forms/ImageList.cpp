/*
 * Keeps a native image list that is created late and dropped when the image size changes. Both
 * size setters release it through Resize(), and the next call of Handle(), made directly or by
 * Add() and AddMasked(), creates it again in the present size. Until then Count() answers 0 and
 * Clear() has nothing to do. The size therefore has to be set before pictures are added.
 */
#include "forms/ImageList.h"

#include "base/ClassBuilder.h"
#include "forms/CommonControlsLibrary.h"
#include "forms/FormsErrors.h"

namespace forms {

TImageList::TImageList(base::TComponent* owner) : base::TComponent(owner) {}

const base::TClassInfo& TImageList::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TImageList>("TImageList", &base::TComponent::StaticClassInfo())
          .Integer("Height", &TImageList::Height, &TImageList::SetHeight, 16)
          .Integer("Width", &TImageList::Width, &TImageList::SetWidth, 16)
          .Creatable()
          .Build();
  return info;
}

void TImageList::SetWidth(int width) {
  // Setting the present width again must not cost the images, hence the early return.
  if (width == width_) return;
  width_ = width;
  Resize();
}

void TImageList::SetHeight(int height) {
  if (height == height_) return;
  height_ = height;
  Resize();
}

// A value fetched from Handle() earlier is stale after this; its users have to ask again.
void TImageList::Resize() {
  // Images of another size cannot stay; the list starts empty, as the framework's does.
  handle_.Reset();
}

HIMAGELIST TImageList::Handle() {
  if (handle_.Get() == nullptr) {
    // Room for 4 images at first, growing by 4 at a time.
    handle_.Reset(comctl::CreateImageList(width_, height_, ILC_COLOR24 | ILC_MASK, 4, 4));
    if (handle_.Get() == nullptr) {
      throw EOutOfResources("Cannot create the image list %s of %d x %d pixels", {Name(), width_, height_});
    }
  }
  return handle_.Get();
}

int TImageList::Count() const {
  return handle_.Get() == nullptr ? 0 : comctl::ImageCount(handle_.Get());
}

int TImageList::Add(const TBitmap& image, const TBitmap* mask) {
  if (image.Empty()) throw EInvalidGraphic("Cannot add an empty picture to the image list %s", {Name()});
  // Adding a picture three images wide to a list of 2 returns 2 and leaves a count of 5.
  const int index = comctl::AddImage(Handle(), image.Handle(), mask != nullptr ? mask->Handle() : nullptr);
  if (index < 0)
    throw EInvalidGraphic("The image list %s refused a picture of %d x %d",
                          {Name(), image.Width(), image.Height()});
  return index;
}

int TImageList::AddMasked(const TBitmap& image, TColor maskColor) {
  if (image.Empty()) throw EInvalidGraphic("Cannot add an empty picture to the image list %s", {Name()});
  const int index = comctl::AddMaskedImage(Handle(), image.Handle(), ColorToRGB(maskColor));
  if (index < 0)
    throw EInvalidGraphic("The image list %s refused a picture of %d x %d",
                          {Name(), image.Width(), image.Height()});
  return index;
}

void TImageList::Clear() {
  if (handle_.Get() != nullptr) comctl::RemoveAllImages(handle_.Get());
}

}  // namespace forms
