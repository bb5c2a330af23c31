#pragma once

#include <initializer_list>
#include <string>

namespace model {
class TCustomPathSpecifier;
}

namespace dbengine {

class TInstallBDE;

// Turns the engine options of a database engine group into install files: Add... puts the
// option's files into the group (taken from the engine installed on this machine), Remove...
// takes them out again, Has... tells whether all of them are there. One subclass per engine
// version knows where that version differs. Failures propagate; files added before a failure
// stay in the group.
class TBDEFileSet {
 public:
  // Raises IEInstallBDE without a group.
  explicit TBDEFileSet(TInstallBDE* installBDE);
  virtual ~TBDEFileSet() = default;
  TBDEFileSet(const TBDEFileSet&) = delete;
  TBDEFileSet& operator=(const TBDEFileSet&) = delete;

  TInstallBDE* InstallBDE() const { return installBDE_; }

  virtual void AddLanguageDrivers();
  virtual void AddConfigFile();
  virtual void AddCoreFiles();
  virtual void AddSQLLinkHelp();
  // Adds the file at path with the destination specifier (the container's destination when
  // nullptr). Nothing happens when the group already has a file of that name or the container
  // rejects it as a duplicate; a missing file raises IEBDEFileDoesNotExist.
  virtual void AddFile(const std::string& path, model::TCustomPathSpecifier* destDirType = nullptr);
  virtual void AddAll();
  virtual void AddResourceDLL();
  virtual void AddAccess();
  virtual void AddAscii();
  virtual void AddDBase();
  virtual void AddODBC();
  virtual void AddParadox();
  virtual void AddSQLEngine();
  virtual void AddQBEEngine();
  virtual void AddDB2();
  virtual void AddInformix();
  virtual void AddInterBase();
  virtual void AddMSSQLServer();
  virtual void AddOracle();
  virtual void AddSybaseCT();
  virtual void AddSybaseDB();

  virtual bool HasCoreFiles() const;
  virtual bool HasFull() const;
  virtual bool HasAccess() const;
  virtual bool HasAscii() const;
  virtual bool HasDBase() const;
  virtual bool HasODBC() const;
  virtual bool HasParadox() const;
  virtual bool HasSQLEngine() const;
  virtual bool HasQBEEngine() const;
  virtual bool HasDB2() const;
  virtual bool HasInformix() const;
  virtual bool HasInterBase() const;
  virtual bool HasMSSQLServer() const;
  virtual bool HasOracle() const;
  virtual bool HasSybaseCT() const;
  virtual bool HasSybaseDB() const;

  virtual void RemoveLanguageDrivers();
  // Takes the core out when no local driver needs it any more.
  virtual void RemoveUnusedCore();
  virtual void RemoveSQLLinkHelp();
  // Frees the group's first file of that name; nothing when there is none.
  virtual void RemoveFile(const std::string& name);
  virtual void RemoveAll();
  virtual void RemoveAccess();
  virtual void RemoveAscii();
  virtual void RemoveDBase();
  virtual void RemoveODBC();
  virtual void RemoveParadox();
  virtual void RemoveSQLEngine();
  virtual void RemoveQBEEngine();
  virtual void RemoveDB2();
  virtual void RemoveInformix();
  virtual void RemoveInterBase();
  virtual void RemoveMSSQLServer();
  virtual void RemoveOracle();
  virtual void RemoveSybaseCT();
  virtual void RemoveSybaseDB();

  bool HasSQLLinkHelp() const;

 protected:
  bool HasFile(const std::string& name) const;
  // The engine directory joined with name.
  static std::string EngineFile(const std::string& name);
  // "IDR2" + the group's language code + ".DLL".
  std::string ResourceDLLName() const;
  void AddEngineFiles(std::initializer_list<const char*> names);
  void RemoveFiles(std::initializer_list<const char*> names);
  bool HasFiles(std::initializer_list<const char*> names) const;
  // The SQL Link's library with the link help.
  void AddSQLLink(const char* library);
  void RemoveSQLLink(const char* library);
  bool HasSQLLink(const char* library) const;
  // Removes every file of the group whose extension is one of extensions (upper case, with dot).
  void RemoveFilesWithExtension(const std::string& extension);
  // No local driver that needs the core is present.
  bool CoreUnused() const;
  // The core files common to every version and the language drivers.
  void RemoveCommonCore();

 private:
  TInstallBDE* installBDE_;
};

}  // namespace dbengine
