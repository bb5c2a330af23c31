#pragma once

// The exports of IDAPINST.DLL, the engine's installation library. A caller binds them by these
// plain names (the 32-bit build exports them undecorated) and calls them with the system's
// calling convention. Texts are ANSI strings of at most 255 bytes; flags are 0 or 1. Results are
// 0 or an error number of engineconfig::TConfigError.

#include <windows.h>

#include <cstdint>

#ifdef IDAPINST_BUILDING
#define IDAPINST_API __declspec(dllexport)
#else
#define IDAPINST_API
#endif

extern "C" {

// Writes to newConfigName the configuration existingConfig with what only installedConfig has
// added ("***" as existingConfig: installedConfig alone). mode 1 (the only one) keeps the values
// of existingConfig. Nothing is written when the result is not 0.
IDAPINST_API int32_t WINAPI MergeCfg(const char* installedConfig, const char* existingConfig,
                                     const char* newConfigName, int32_t mode, int32_t saveFor16Bit,
                                     const char* languageCode);

// Sets "LANGUAGE" of the system section of config to languageCode (four hexadecimal digits). A
// file that cannot be read or parsed, or another code, leaves it as it was.
IDAPINST_API void WINAPI IntlConfig(const char* config, int32_t saveFor16Bit, const char* languageCode);

// Records config as the configuration of 16-bit programs when differs is 1: "CONFIGFILE01" of the
// sections "IDAPI" and "ODAPI" of WIN.INI. The configuration must be readable.
IDAPINST_API int32_t WINAPI FixMerge(const char* config, int32_t differs, int32_t saveFor16Bit,
                                     const char* languageCode);

// Raises the engine's shared use count by one: the REG_DWORD "UseCount" of HKEY_LOCAL_MACHINE
// "Software\Borland\Database Engine" (one of another type starts again at 1).
IDAPINST_API void WINAPI IncrementIDAPIUseCount();

}  // extern "C"

// The function types a caller that loads the library binds the exports to.
using TMergeCfgProc = decltype(&MergeCfg);
using TIntlConfigProc = decltype(&IntlConfig);
using TFixMergeProc = decltype(&FixMerge);
using TIncrementIDAPIUseCountProc = decltype(&IncrementIDAPIUseCount);
