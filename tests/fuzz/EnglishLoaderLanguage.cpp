// The user's language for the native loader target, which has no Windows to ask: English.
#include "loader/LoaderTexts.h"

namespace loader {

TLoaderLanguage UserLoaderLanguage() {
  return TLoaderLanguage::english;
}

}  // namespace loader
