#include "base/WindowsApi.h"

#include "platform/PrivateDirectory.h"

// After windows.h, which they need.
#include <aclapi.h>

#include <array>
#include <cstdint>
#include <vector>

#include "base/Unicode.h"

namespace platform {

namespace {

// Rights over a directory that let their holder put a file of theirs where a file of the
// installer's is looked for.
constexpr DWORD kWritingRights = FILE_ADD_FILE | FILE_ADD_SUBDIRECTORY | FILE_WRITE_EA |
                                 FILE_WRITE_ATTRIBUTES | FILE_DELETE_CHILD | DELETE | WRITE_DAC |
                                 WRITE_OWNER | GENERIC_WRITE | GENERIC_ALL;

// A security identifier of the system's, as a buffer that lives as long as it is used.
class TWellKnownSid {
 public:
  explicit TWellKnownSid(WELL_KNOWN_SID_TYPE type) : bytes_(SECURITY_MAX_SID_SIZE) {
    DWORD size = static_cast<DWORD>(bytes_.size());
    if (!CreateWellKnownSid(type, nullptr, bytes_.data(), &size)) bytes_.clear();
  }
  PSID Get() { return bytes_.empty() ? nullptr : bytes_.data(); }

 private:
  std::vector<uint8_t> bytes_;
};

// The user the process runs as, from its token.
class TProcessUser {
 public:
  TProcessUser() {
    HANDLE token = nullptr;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return;
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    bytes_.resize(size);
    if (size == 0 || !GetTokenInformation(token, TokenUser, bytes_.data(), size, &size)) bytes_.clear();
    CloseHandle(token);
  }
  PSID Get() { return bytes_.empty() ? nullptr : reinterpret_cast<TOKEN_USER*>(bytes_.data())->User.Sid; }

 private:
  std::vector<uint8_t> bytes_;
};

// Those who may write where the installer looks for its files: the process's user, the system
// account and the administrators. A SID the system cannot give is nullptr.
class TTrustedSids {
 public:
  std::array<PSID, 3> All() { return {user_.Get(), system_.Get(), administrators_.Get()}; }
  bool Contains(PSID sid) {
    for (PSID own : All()) {
      if (own != nullptr && sid != nullptr && EqualSid(sid, own)) return true;
    }
    return false;
  }

 private:
  TProcessUser user_;
  TWellKnownSid system_{WinLocalSystemSid};
  TWellKnownSid administrators_{WinBuiltinAdministratorsSid};
};

}  // namespace

bool CreatePrivateDirectory(const std::string& directory) {
  TTrustedSids sids;
  const std::array<PSID, 3> trusted = sids.All();
  size_t aclSize = sizeof(ACL);
  for (PSID sid : trusted) {
    if (sid == nullptr) {
      SetLastError(ERROR_INVALID_SID);
      return false;
    }
    aclSize += sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(sid);
  }
  std::vector<uint8_t> aclBytes(aclSize);
  auto* acl = reinterpret_cast<ACL*>(aclBytes.data());
  if (!InitializeAcl(acl, static_cast<DWORD>(aclSize), ACL_REVISION)) return false;
  for (PSID sid : trusted) {
    if (!AddAccessAllowedAceEx(acl, ACL_REVISION, OBJECT_INHERIT_ACE | CONTAINER_INHERIT_ACE, FILE_ALL_ACCESS,
                               sid)) {
      return false;
    }
  }
  SECURITY_DESCRIPTOR descriptor{};
  if (!InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) ||
      !SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) ||
      !SetSecurityDescriptorControl(&descriptor, SE_DACL_PROTECTED, SE_DACL_PROTECTED)) {
    return false;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, &descriptor, FALSE};
  return CreateDirectoryW(base::Widen(directory).c_str(), &attributes) != 0;
}

bool OthersMayWriteInto(const std::string& directory) {
  PSID owner = nullptr;
  PACL dacl = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  std::wstring path = base::Widen(directory);
  if (GetNamedSecurityInfoW(path.data(), SE_FILE_OBJECT,
                            OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr, &dacl,
                            nullptr, &descriptor) != ERROR_SUCCESS) {
    return true;
  }
  TTrustedSids trusted;
  // An owner may always rewrite the access list.
  bool others = dacl == nullptr || !trusted.Contains(owner);
  for (DWORD i = 0; !others && i < dacl->AceCount; ++i) {
    void* entry = nullptr;
    if (!GetAce(dacl, i, &entry)) {
      others = true;
      break;
    }
    const auto* header = static_cast<const ACE_HEADER*>(entry);
    if (header->AceType != ACCESS_ALLOWED_ACE_TYPE || (header->AceFlags & INHERIT_ONLY_ACE) != 0) continue;
    const auto* allowed = static_cast<const ACCESS_ALLOWED_ACE*>(entry);
    const PSID sid = const_cast<DWORD*>(&allowed->SidStart);
    if ((allowed->Mask & kWritingRights) != 0 && !trusted.Contains(sid)) others = true;
  }
  LocalFree(descriptor);
  return others;
}

}  // namespace platform
