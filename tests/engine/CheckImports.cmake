cmake_minimum_required(VERSION 3.25)
# Fails when PROGRAM imports a library that Windows does not always take from its system directory:
# a runtime DLL of the compiler or zlib, which Windows does not provide at all, or a system library
# outside its known DLLs (VERSION.DLL, COMCTL32.DLL, ...), which Windows looks for beside the
# program first, where a planted copy would be loaded instead. Those are loaded by full path when
# needed. Run with cmake -DPROGRAM=... -DOBJDUMP=... -P CheckImports.cmake; a program held to a
# shorter list gives it as -DSYSTEM_LIBRARIES=A.DLL;B.DLL.
if(NOT SYSTEM_LIBRARIES)
  set(SYSTEM_LIBRARIES
    ADVAPI32.DLL COMDLG32.DLL GDI32.DLL KERNEL32.DLL MSVCRT.DLL OLE32.DLL OLEAUT32.DLL SHELL32.DLL USER32.DLL)
endif()
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE dump RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${PROGRAM}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${dump}")
if(NOT imports)
  message(FATAL_ERROR "${PROGRAM} imports no libraries at all: not a program objdump understands")
endif()
foreach(line IN LISTS imports)
  string(REPLACE "DLL Name: " "" library "${line}")
  string(TOUPPER "${library}" library)
  if(NOT library IN_LIST SYSTEM_LIBRARIES AND NOT library MATCHES "^API-MS-WIN-")
    message(FATAL_ERROR "${PROGRAM} imports ${library}, which is not a system library")
  endif()
  message(STATUS "imports ${library}")
endforeach()
