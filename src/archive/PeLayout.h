#pragma once

#include <cstddef>
#include <cstdint>

// Where the headers of a PE image (a Windows program or library) keep what the archive layer reads:
// the DOS header's pointer to the PE header, and the optional header's data directories.
namespace archive::pe {

inline constexpr uint16_t kDosSignature = 0x5A4D;     // "MZ"
inline constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
inline constexpr size_t kDosHeaderSize = 64;
inline constexpr size_t kPeOffsetField = 0x3C;
inline constexpr size_t kFileHeaderSize = 24;  // signature and COFF file header
inline constexpr uint16_t kPe32Magic = 0x10B;
inline constexpr uint16_t kPe32PlusMagic = 0x20B;
inline constexpr size_t kDataDirectorySize = 8;

}  // namespace archive::pe
