#pragma once

#include <string>

#include "base/Exceptions.h"

namespace loader {

// A failure the loading program reports to the user in its one message box; the text says what
// failed and names the file or directory.
class ELoader : public base::Exception {
 public:
  explicit ELoader(const std::string& message) : base::Exception(message) {}
};

}  // namespace loader
