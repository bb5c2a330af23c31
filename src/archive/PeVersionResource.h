#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "archive/ByteSource.h"
#include "archive/VersionData.h"

namespace archive {

// The bytes of the version resource of a PE image (32- or 64-bit), found under the resource type
// RT_VERSION by the name 1 (else the first name) in US English (else language-neutral, else the
// first language), as the Win32 functions choose on an English system. Nothing when the image is
// not a PE file, has no such resource, or any structure on the way lies outside the image. At
// most 64 KiB are read: the root block's 16-bit length cannot describe more.
std::optional<std::vector<uint8_t>> ReadPeVersionResource(const TByteSource& image);

// The version information of a PE file, read without the Win32 version functions. Nothing when
// the file cannot be opened or has no version resource.
std::unique_ptr<TVersionData> ReadPeVersionData(const std::string& fileName);

}  // namespace archive
