#include "base/WindowsApi.h"

#include "platform/DiskSpace.h"

namespace platform {

namespace {
using TGetDiskFreeSpaceEx = BOOL(WINAPI*)(LPCWSTR, PULARGE_INTEGER, PULARGE_INTEGER, PULARGE_INTEGER);

// The newer query when this Windows has it. KERNEL32 is in every process already, so asking
// for its handle loads nothing.
TGetDiskFreeSpaceEx FindDiskFreeSpaceEx() {
  const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  if (kernel == nullptr) return nullptr;
  const FARPROC procedure = GetProcAddress(kernel, "GetDiskFreeSpaceExW");
  return reinterpret_cast<TGetDiskFreeSpaceEx>(reinterpret_cast<void (*)()>(procedure));
}

// "A:\" for 1; false for numbers that name no drive letter. 0 leaves root empty: the current drive.
bool DriveRoot(int drive, std::wstring& root) {
  if (drive < 0 || drive > 26) return false;
  if (drive > 0) root = {static_cast<wchar_t>(L'@' + drive), L':', L'\\'};
  return true;
}

const wchar_t* RootOrCurrent(const std::wstring& root) {
  return root.empty() ? nullptr : root.c_str();
}
}  // namespace

int64_t DiskFreeFromClusters(int drive) {
  std::wstring root;
  if (!DriveRoot(drive, root)) return -1;
  DWORD sectorsPerCluster = 0, bytesPerSector = 0, freeClusters = 0, totalClusters = 0;
  if (!GetDiskFreeSpaceW(RootOrCurrent(root), &sectorsPerCluster, &bytesPerSector, &freeClusters,
                         &totalClusters)) {
    return -1;
  }
  return static_cast<int64_t>(uint64_t{sectorsPerCluster} * bytesPerSector * freeClusters);
}

int64_t DiskFree(int drive) {
  static const TGetDiskFreeSpaceEx getDiskFreeSpaceEx = FindDiskFreeSpaceEx();
  if (getDiskFreeSpaceEx == nullptr) return DiskFreeFromClusters(drive);
  std::wstring root;
  if (!DriveRoot(drive, root)) return -1;
  ULARGE_INTEGER availableToCaller{}, total{}, free{};
  if (!getDiskFreeSpaceEx(RootOrCurrent(root), &availableToCaller, &total, &free)) return -1;
  return static_cast<int64_t>(availableToCaller.QuadPart);
}

}  // namespace platform
