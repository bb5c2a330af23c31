#include <unistd.h>

#include <string>

#include "archive/ProgramFile.h"

namespace archive {

std::string ProgramFileName() {
  std::string path(256, '\0');
  while (true) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    // A full buffer means the path may have been cut: try again with more room.
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace archive
