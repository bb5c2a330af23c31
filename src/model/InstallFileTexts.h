#pragma once

namespace model {

// Error texts that several operations of an install file raise (IECustomInstallFile).
inline constexpr const char* kBlankDestinationText =
    "Cannot compress,copy, or install the following file because it's destination directory is blank. "
    "File is :%s";
inline constexpr const char* kBlankArchiveText =
    "Cannot either compress or decompress the following file because it's archive file property is blank. "
    "File is :%s";

}  // namespace model
