#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "base/ClassInfo.h"
#include "base/EnumSet.h"

namespace base {
class TPersistent;
}

namespace model {

class TInstallContainer;
class TCustomInstallFile;

enum class TInstallType : uint8_t { itFull, itDefault, itCompact, itAlways, itCustom };

// A set of install types; bit n stands for ordinal n, as the project text stores it.
using TInstallTypeSet = base::TEnumSet<TInstallType, 5>;

enum class TDistributeType : uint8_t { dtTraditional, dtWeb, dtTraditionalNet };

enum class TTarvenicDialogPosition : uint8_t {
  vdpCenterLeft,
  vdpCenter,
  vdpCenterRight,
  vdpBottomLeft,
  vdpBottomCenter,
  vdpBottomRight,
  vdpTopLeft,
  vdpTopCenter,
  vdpTopRight,
};

// Value names for the project text.
const base::TEnumInfo& InstallTypeNames();
const base::TEnumInfo& DistributeTypeNames();
const base::TEnumInfo& DialogPositionNames();

// Events of the tree. A var parameter is a reference.
using TInstallFileNotifyEvent = std::function<void(TCustomInstallFile* installFile)>;
using TInstallFileStatusEvent =
    std::function<void(TCustomInstallFile* installFile, int32_t filePercentDone, int32_t totalPercentDone)>;
using TInstallFileNewDiskEvent =
    std::function<void(TCustomInstallFile* installFile, int32_t newDisk, std::string& path)>;
using TInstallContainerNotifyEvent = std::function<void(TInstallContainer* container)>;
using TAfterInstallObjectsEvent = std::function<void(TInstallContainer* container, bool wasAborted)>;
using TExternalComponentCall =
    std::function<void(TInstallContainer* container, int32_t componentCall, base::TPersistent* po)>;

// Component calls: sent one level down, from a container to its helpers of registered type 9000.
inline constexpr int32_t ccBeforeInstallObjects = -999;
inline constexpr int32_t ccFileStatus = -998;
inline constexpr int32_t ccReplacing = -997;
inline constexpr int32_t ccOperationDone = -996;
inline constexpr int32_t ccGoodInstall = -995;
inline constexpr int32_t ccBadInstall = -994;
inline constexpr int32_t ccNewDisk = -993;
inline constexpr int32_t ccBeforeInstallFiles = -992;
inline constexpr int32_t ccBeforeProcess = -990;
inline constexpr int32_t ccAfterProcess = -989;
inline constexpr int32_t ccDownloadStatus = -988;
inline constexpr int32_t ccReboot = -987;
inline constexpr int32_t ccInitialized = -986;
inline constexpr int32_t ccBeforeReadArchiveInfo = -984;
inline constexpr int32_t ccAfterReadArchiveInfo = -983;
inline constexpr int32_t ccWelcome = -982;
inline constexpr int32_t ccAfterWelcome = -981;
inline constexpr int32_t ccBeforeInstallDialogs = -980;
inline constexpr int32_t ccAfterGoodInstallDialogs = -979;
inline constexpr int32_t ccAfterBadInstallDialogs = -978;
inline constexpr int32_t ccBeforeInstallDialogsPrepare = -977;
inline constexpr int32_t ccStartup1 = -976;
inline constexpr int32_t ccStartup2 = -975;
inline constexpr int32_t ccPushStatus = -974;
inline constexpr int32_t ccPopStatus = -973;

// Information events: raised by files and containers, passed upwards to the installer.
inline constexpr int32_t ieFileInstalled = 1001;
inline constexpr int32_t ieBeforeFileInstall = 1002;
inline constexpr int32_t ieReplacing = 1003;
inline constexpr int32_t ieBeforeFileCompress = 1004;
inline constexpr int32_t ieAfterFileCompress = 1005;
inline constexpr int32_t ieBeforeFileCopy = 1006;
inline constexpr int32_t ieAfterFileCopy = 1007;
inline constexpr int32_t ieInstallStatus = 1008;
inline constexpr int32_t ieCompressStatus = 1009;
inline constexpr int32_t ieCopyStatus = 1010;
inline constexpr int32_t ieNewDisk = 1011;
inline constexpr int32_t ieContainerStart = 1012;
inline constexpr int32_t ieContainerEnd = 1013;
inline constexpr int32_t ieDownloadStatus = 1014;
inline constexpr int32_t ieFileCancelled = 1015;
inline constexpr int32_t ieFileSkipped = 1016;

// Registered types: they group a container's helpers and order the groups.
inline constexpr int32_t kFileContainerType = 1000;
inline constexpr int32_t kInstallFileType = 2000;
inline constexpr int32_t kDialogType = 9000;

// The operation a file or container is inside; information events are only handled during one.
enum class TContainerOperation : uint8_t { opNone, opCompressing, opInstalling, opCopying };

}  // namespace model
