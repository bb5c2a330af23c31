cmake_minimum_required(VERSION 3.25)
# Fails unless LIBRARY exports each of the installation library's functions under its plain name,
# as a caller that binds them by name needs them (a 32-bit __stdcall export would otherwise be
# "MergeCfg@24"), and imports system libraries only. Run with
# cmake -DLIBRARY=... -DOBJDUMP=... -P CheckExports.cmake.
execute_process(COMMAND ${OBJDUMP} -p ${LIBRARY} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${LIBRARY}")
endif()
# The name table lines read "[   0] +base[   1] 0000 MergeCfg" (binutils 2.40) or "[   0] MergeCfg".
string(REGEX MATCHALL "\\[ *[0-9]+\\][^\r\n]*" entries "${dump}")
set(names)
foreach(entry IN LISTS entries)
  string(REGEX MATCH "[A-Za-z_][A-Za-z0-9_@]*$" name "${entry}")
  list(APPEND names "${name}")
endforeach()
foreach(expected MergeCfg IntlConfig FixMerge IncrementIDAPIUseCount)
  if(NOT expected IN_LIST names)
    message(FATAL_ERROR "${LIBRARY} does not export ${expected} by its plain name (exports: ${names})")
  endif()
endforeach()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" import "${line}")
  string(TOUPPER "${import}" import)
  if(NOT import MATCHES "^(KERNEL32|ADVAPI32|MSVCRT|USER32)\\.DLL$|^API-MS-WIN-")
    message(FATAL_ERROR "${LIBRARY} imports ${import}, which is not a system library")
  endif()
endforeach()
