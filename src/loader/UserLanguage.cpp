/*
 * Picks the loader's language from the primary part of the user's UI language: Russian, or English
 * otherwise.
 */
#include "base/WindowsApi.h"

#include "loader/LoaderTexts.h"

namespace loader {

TLoaderLanguage UserLoaderLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_RUSSIAN ? TLoaderLanguage::russian
                                                                   : TLoaderLanguage::english;
}

}  // namespace loader
