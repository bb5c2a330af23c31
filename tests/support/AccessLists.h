#pragma once

#include "base/WindowsApi.h"
// After windows.h, which they need.
#include <aclapi.h>
#include <sddl.h>

#include <string>

#include "base/Unicode.h"

namespace testsupport {

// Gives everybody full control of directory and what is made in it, as a shared temporary or
// download folder may: the access list a hostile user of the same machine can write through.
// False when the system refuses.
inline bool LetEverybodyWriteInto(const std::string& directory) {
  PSECURITY_DESCRIPTOR everybody = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(L"D:(A;OICI;FA;;;WD)", SDDL_REVISION_1,
                                                            &everybody, nullptr)) {
    return false;
  }
  BOOL present = FALSE;
  BOOL defaulted = FALSE;
  PACL acl = nullptr;
  std::wstring path = base::Widen(directory);
  const bool done = GetSecurityDescriptorDacl(everybody, &present, &acl, &defaulted) &&
                    SetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT, DACL_SECURITY_INFORMATION, nullptr,
                                          nullptr, acl, nullptr) == ERROR_SUCCESS;
  LocalFree(everybody);
  return done;
}

}  // namespace testsupport
