#include "model/InstallRecord.h"

namespace model {

namespace {
std::string& RecordKey() {
  static std::string key;
  return key;
}
}  // namespace

const std::string& InstallRecordKey() {
  return RecordKey();
}

void SetInstallRecordKey(const std::string& key) {
  RecordKey() = key;
}

}  // namespace model
