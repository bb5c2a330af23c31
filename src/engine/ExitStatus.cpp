/*
 * Holds one process-wide exit status; the last value set is returned.
 */
#include "engine/ExitStatus.h"

namespace engine {

namespace {
int gExitStatus = kExitSuccess;
}  // namespace

int ProgramExitStatus() {
  return gExitStatus;
}

void SetProgramExitStatus(int status) {
  gExitStatus = status;
}

}  // namespace engine
