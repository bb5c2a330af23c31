#pragma once

#include <memory>

#include "dbengine/BDEFileSet.h"

namespace dbengine {

// The engine versions whose file sets differ.
enum class TBDEVersion { bv30, bv35, bv40, bv45, bv50 };

// The 3.0 engine: its configuration tool belongs to the core.
class TBDE30FileSet : public TBDEFileSet {
 public:
  using TBDEFileSet::TBDEFileSet;
  void AddCoreFiles() override;
  void RemoveUnusedCore() override;
};

class TBDE35FileSet : public TBDE30FileSet {
 public:
  using TBDE30FileSet::TBDE30FileSet;
};

// From 4.0 the administrator replaces the configuration tool (its control panel applet goes to
// the system directory), and ODBC goes through the DAO driver too.
class TBDE40FileSet : public TBDEFileSet {
 public:
  using TBDEFileSet::TBDEFileSet;
  void AddCoreFiles() override;
  void RemoveUnusedCore() override;
  void AddODBC() override;
  bool HasODBC() const override;
  void RemoveODBC() override;

 protected:
  void RemoveAdministrator();
};

// From 4.5 Access belongs to the full set.
class TBDE45FileSet : public TBDE40FileSet {
 public:
  using TBDE40FileSet::TBDE40FileSet;
  void AddAll() override;
  bool HasFull() const override;
  void RemoveUnusedCore() override;
};

// From 5.0 the language drivers are ".BTL" files in the BLAPIPATH directory.
class TBDE50FileSet : public TBDE45FileSet {
 public:
  using TBDE45FileSet::TBDE45FileSet;
  void AddLanguageDrivers() override;
  void RemoveLanguageDrivers() override;
};

// The version of the engine installed on this machine, from the file version of "idapi32.dll" in
// the engine directory: "3.0", "3.5", "4.0", "4.5" by its first three characters, anything else
// 5.0. Raises IEBDEVersionInvalid for a version shorter than three characters, and the errors of
// BDEDLLPath without an engine.
TBDEVersion EngineVersion();

// The file set of version for the group.
std::unique_ptr<TBDEFileSet> CreateFileSet(TBDEVersion version, TInstallBDE* installBDE);

// The file set for this machine's engine; the 4.0 set when its version cannot be determined.
std::unique_ptr<TBDEFileSet> CreateFileSetForEngine(TInstallBDE* installBDE);

}  // namespace dbengine
