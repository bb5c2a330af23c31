/*
 * A function-local static builds the component once, even when first calls coincide.
 */
#include "archive/ArchiveComponent.h"

#include <memory>

namespace archive {

TVornCompress& ArchiveComponent() {
  static const auto component = std::make_unique<TVornCompress>(nullptr);
  return *component;
}

}  // namespace archive
