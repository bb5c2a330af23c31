# Lays out one stand-in engine set as an author's machine holds it:
#   bde/        the engine directory: its libraries, language drivers, administrator and help
#   toolkit/    the toolkit directory: IDAPI32.CNF, SQL_LIC.DAT, IDAPINST.DLL and the marker
#   system/     what the Windows system directory holds of it: GDS32.DLL, BDEADMIN.CPL
#   interbase/  the InterBase root: INTERBAS.MSG
# Every file gets the set's date.
file(REMOVE_RECURSE ${ROOT})
file(MAKE_DIRECTORY ${ROOT}/bde ${ROOT}/toolkit ${ROOT}/system ${ROOT}/interbase)

function(copy_as source target)
  file(COPY_FILE ${source} ${ROOT}/${target})
endfunction()
function(write_data target text)
  file(WRITE ${ROOT}/${target} "${text}")
endfunction()

copy_as(${IDAPI32} bde/IDAPI32.DLL)
copy_as(${ADMIN} bde/BDEADMIN.EXE)
if(NOT SET STREQUAL "4.51")
  foreach(name BLW32.DLL IDDR32.DLL IDBAT32.DLL bantam.dll IDR20009.DLL IDDA3532.DLL IDDAO32.DLL IDASCI32.DLL
      IDDBAS32.DLL IDODBC32.DLL IDPDX32.DLL IDSQL32.DLL IDQBE32.DLL SQLMSS32.DLL SQLSYB32.DLL SQLINT32.DLL
      SQLDB232.DLL SQLINF32.DLL SQLORA32.DLL SQLSSC32.DLL BDEADMIN.CPL)
    copy_as(${LIBRARY} bde/${name})
  endforeach()
  copy_as(${LIBRARY} system/GDS32.DLL)
  foreach(name ceeurope europe fareast japan other usa)
    write_data(bde/${name}.btl "Stand-in language driver table ${name}, engine ${SET}\r\n")
  endforeach()
  write_data(bde/charset.cvb "Stand-in character set conversions, engine ${SET}\r\n")
  foreach(name BDEADMIN SQLLNK32)
    write_data(bde/${name}.HLP "Stand-in help file ${name}, engine ${SET}\r\n")
    write_data(bde/${name}.CNT ":Base ${name}.HLP\r\n:Title ${name} ${SET}\r\n1 Contents\r\n")
  endforeach()
  file(COPY_FILE ${DATA}/IDAPI32-${SET}.CNF ${ROOT}/toolkit/IDAPI32.CNF)
  write_data(toolkit/SQL_LIC.DAT "Stand-in SQL Link licence, engine ${SET}\r\n")
  write_data(toolkit/QR7T42.TXT "The toolkit directory of the stand-in engine.\r\n")
  copy_as(${IDAPINST} toolkit/IDAPINST.DLL)
  write_data(interbase/INTERBAS.MSG "Stand-in InterBase messages, engine ${SET}\r\n")
endif()

execute_process(COMMAND find ${ROOT} -type f -exec touch -d "${DATE}" {} +
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Cannot date the stand-in engine files in ${ROOT}")
endif()
file(TOUCH ${STAMP})
