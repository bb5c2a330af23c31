#pragma once

#include "base/Exceptions.h"

namespace model {

// Install errors of the object model. Their texts pass through the main translator when they
// are created (see base::IException).
class IEContainerList : public base::IException {
  using base::IException::IException;
};
class IECustomInstallFileList : public base::IException {
  using base::IException::IException;
};
class IENoTarvenicPath : public base::IException {
  using base::IException::IException;
};
class IEPathSpecifier : public base::IException {
  using base::IException::IException;
};
class IEPathSpecifierList : public base::IException {
  using base::IException::IException;
};
class IEFileRelated : public base::IException {
  using base::IException::IException;
};
class IEFileRel_NoNetLocation : public IEFileRelated {
  using IEFileRelated::IEFileRelated;
};
class IECustomInstallFile : public base::IException {
  using base::IException::IException;
};
class IEfcDuplicateFile : public base::IException {
  using base::IException::IException;
};
// An archive from outside setup.exe that the setup's manifest of archives does not vouch for.
class IEArchiveCheck : public base::IException {
  using base::IException::IException;
};

}  // namespace model
