#pragma once

#include "base/Exceptions.h"

namespace dbengine {

// Errors of the database engine group and its file sets. Their texts pass through the main
// translator when they are created (see base::IException).
class IEInstallBDE : public base::IException {
  using base::IException::IException;
};
class IEBDEFileDoesNotExist : public IEInstallBDE {
  using IEInstallBDE::IEInstallBDE;
};
class IEBDEDLLMissing : public IEInstallBDE {
  using IEInstallBDE::IEInstallBDE;
};
class IEBDEVersionInvalid : public IEInstallBDE {
  using IEInstallBDE::IEInstallBDE;
};
class IEBDENoDLLEntry : public IEInstallBDE {
  using IEInstallBDE::IEInstallBDE;
};
class IEBDENoIntrbaseEntry : public IEInstallBDE {
  using IEInstallBDE::IEInstallBDE;
};
class IEBDENoResourceDLLEntry : public IEInstallBDE {
  using IEInstallBDE::IEInstallBDE;
};
class IEBDELanguageDifferent : public IEInstallBDE {
  using IEInstallBDE::IEInstallBDE;
};
class IEBDENoIntrbaseMsgFile : public IEInstallBDE {
  using IEInstallBDE::IEInstallBDE;
};

}  // namespace dbengine
