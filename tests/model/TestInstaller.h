#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/FileContainer.h"
#include "model/Installer.h"

namespace model_test {

// The installer of the model's tests: the root file container of a tree, registered as the
// process's current installer while it lives, with the installer's settings the tree asks for
// made settable and its requests (restart, unfinished business) recorded.
class TTestInstaller : public model::TFileContainer, public model::IInstaller {
 public:
  explicit TTestInstaller(base::TComponent* owner = nullptr);
  ~TTestInstaller() override;

  model::TFileContainer& InstallerContainer() override { return *this; }
  model::TDistributeType DistributeType() const override { return distributeType_; }
  void SetDistributeType(model::TDistributeType type) { distributeType_ = type; }
  bool InRun() const override { return inRun_; }
  void SetInRun(bool inRun) { inRun_ = inRun; }
  std::string SourceDir() const override { return sourceDir_; }
  void SetSourceDir(std::string dir) { sourceDir_ = std::move(dir); }
  std::optional<std::string> SelfExtractorName() const override { return selfExtractorName_; }
  void SetSelfExtractorName(std::optional<std::string> name) { selfExtractorName_ = std::move(name); }
  std::string ProductName() const override { return productName_; }
  void SetProductName(std::string name) { productName_ = std::move(name); }
  void SetReboot(bool reboot) override { reboot_ = reboot; }
  bool Unattended() const override { return unattended_; }
  void SetUnattended(bool unattended) { unattended_ = unattended; }
  bool Reboot() const { return reboot_; }
  void AddUnfinishedBusiness(const std::string& name, int32_t kind) override {
    unfinishedBusiness_.emplace_back(name, kind);
  }
  const std::vector<std::pair<std::string, int32_t>>& UnfinishedBusiness() const {
    return unfinishedBusiness_;
  }

  // As the real installer, its net location is the default of every file-related object.
  void SetNetLocation(net::TCustomNetInstallLocation* location) override;

  // Tests put the installer inside an operation with totals of their choice, to send it events
  // without running a whole install.
  using model::TFileContainer::SetOperation;
  using model::TFileContainer::StartTotals;

 private:
  model::TDistributeType distributeType_ = model::TDistributeType::dtTraditional;
  bool inRun_ = false;
  std::string sourceDir_;
  std::optional<std::string> selfExtractorName_;
  std::string productName_ = "Test Product";
  bool reboot_ = false;
  bool unattended_ = false;
  std::vector<std::pair<std::string, int32_t>> unfinishedBusiness_;
};

}  // namespace model_test
