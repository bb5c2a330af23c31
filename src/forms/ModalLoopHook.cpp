/*
 * Keeps the handler in a function-local static, built on first use, so setter and getter share one
 * object.
 */
#include "forms/ModalLoopHook.h"

#include <utility>

namespace forms {

namespace {
TModalLoopHandler& Handler() {
  static TModalLoopHandler handler;
  return handler;
}
}  // namespace

void SetModalLoopHandler(TModalLoopHandler handler) {
  Handler() = std::move(handler);
}

const TModalLoopHandler& ModalLoopHandler() {
  return Handler();
}

}  // namespace forms
