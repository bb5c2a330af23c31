/*
 * Builds the small project the dialog tests run in, supplies the class descriptions of its
 * installer and root, and writes bitmap files in memory. The project's constructor names a root,
 * fills it with the standard path specifiers and then adds the installer that later components are
 * placed in.
 */
#include "DialogTestSupport.h"

#include "base/ClassBuilder.h"
#include "base/ClassRegistry.h"
#include "model/StandardPathSpecifiers.h"

namespace dialogtest {

TDialogProject::TDialogProject() : root_(std::make_unique<base::TComponent>(nullptr)) {
  root_->SetName("Form1");
  model::CreateStandardSpecifiers(nullptr, root_.get(), true);
  installer_ = new TDialogTestInstaller(root_.get());
  installer_->SetName("Install1");
}

// Destroying root_ ends the installer too, since the root owns it; installer_ is a plain pointer
// and must not be deleted.
TDialogProject::~TDialogProject() = default;

const base::TClassInfo& TDialogTestInstaller::StaticClassInfo() {
  static const base::TClassInfo info = base::TClassBuilder<TDialogTestInstaller>(
                                           "TDialogTestInstaller", &model::TFileContainer::StaticClassInfo())
                                           .Creatable()
                                           .Build();
  return info;
}

const base::TClassInfo& TDialogTestRoot::StaticClassInfo() {
  static const base::TClassInfo info =
      base::TClassBuilder<TDialogTestRoot>("TDialogTestRoot", &base::TComponent::StaticClassInfo())
          .Creatable()
          .Build();
  return info;
}

void RegisterDialogTestClasses() {
  base::RegisterComponentClass(TDialogTestInstaller::StaticClassInfo());
  base::RegisterComponentClass(TDialogTestRoot::StaticClassInfo());
}

namespace {
void Put16(std::vector<uint8_t>& out, uint32_t value) {
  // Low byte first, the byte order of .bmp fields, whatever the order of the machine.
  out.push_back(static_cast<uint8_t>(value));
  out.push_back(static_cast<uint8_t>(value >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, value & 0xFFFFU);
  Put16(out, value >> 16);
}
}  // namespace

std::vector<uint8_t> SolidBitmap(int width, int height, uint32_t rgb) {
  const auto w = static_cast<uint32_t>(width);
  const auto h = static_cast<uint32_t>(height);
  // Rows of a .bmp are padded to a multiple of four bytes: a width of 3 needs 9 bytes and takes
  // 12, while a width of 4 needs exactly 12.
  const uint32_t stride = (w * 3 + 3) / 4 * 4;
  std::vector<uint8_t> out;
  Put16(out, 0x4D42);
  // The pixels follow a 14-byte file header and a 40-byte info header, hence 54 here and as the
  // pixel offset below. A 3 x 2 bitmap gives 54 + 12 * 2 = 78 bytes.
  Put32(out, 54 + stride * h);
  Put32(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, w);
  Put32(out, h);
  Put16(out, 1);
  Put16(out, 24);
  for (int i = 0; i < 6; ++i) Put32(out, 0);
  for (uint32_t y = 0; y < h; ++y) {
    for (uint32_t x = 0; x < w; ++x) {
      // Pixels are stored blue, green, red, so the low byte of rgb goes first: 0x112233 is written
      // as 33 22 11.
      out.push_back(static_cast<uint8_t>(rgb));
      out.push_back(static_cast<uint8_t>(rgb >> 8));
      out.push_back(static_cast<uint8_t>(rgb >> 16));
    }
    for (uint32_t pad = w * 3; pad < stride; ++pad) out.push_back(0);
  }
  return out;
}

}  // namespace dialogtest
