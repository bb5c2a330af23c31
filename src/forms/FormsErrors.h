#pragma once

#include "base/Exceptions.h"

namespace forms {

// An operation that the state of a form or control does not allow (showing a visible form
// modally, a control without a parent window that needs one).
class EInvalidOperation : public base::Exception {
  using base::Exception::Exception;
};

// Picture data that is not a bitmap we can read, or a bitmap resource that is missing.
class EInvalidGraphic : public base::Exception {
  using base::Exception::Exception;
};

// A window the system refused to create.
class EOutOfResources : public base::Exception {
  using base::Exception::Exception;
};

}  // namespace forms
