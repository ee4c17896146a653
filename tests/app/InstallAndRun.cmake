# Installs the build into a fresh prefix, then runs the installed program from another folder: it finds its
# assets under the prefix, writes its screenshot, tells its version, and says clearly when the assets are gone.
set(prefix ${WORK}/prefix)
set(elsewhere ${WORK}/elsewhere)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${elsewhere})


execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix} RESULT_VARIABLE status
                OUTPUT_QUIET)
if(NOT (status EQUAL 0))
  message(FATAL_ERROR "cmake --install failed (${status})")
endif()
foreach(installed bin/quorvex share/quorvex/assets/bricks.plist share/quorvex/assets/Level_001.xml
        share/applications/quorvex.desktop share/pixmaps/quorvex.png)
  if(NOT EXISTS ${prefix}/${installed})
    message(FATAL_ERROR "${installed} is not installed")
  endif()
endforeach()
file(GLOB sheets ${prefix}/share/quorvex/assets/contact_sheet_*)
if(sheets)
  message(FATAL_ERROR "the contact sheets are for developers, not for the install")
endif()
file(READ ${prefix}/share/applications/quorvex.desktop entry)
if(NOT (entry MATCHES "Exec=quorvex" AND entry MATCHES "Icon=quorvex"))
  message(FATAL_ERROR "the menu entry names the program and icon")
endif()

execute_process(COMMAND ${prefix}/bin/quorvex --headless --frames 30 --data-dir data --screenshot shot.png
                WORKING_DIRECTORY ${elsewhere} RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT (status EQUAL 0))
  message(FATAL_ERROR "the installed program failed (${status}):\n${log}")
endif()
if(NOT (EXISTS ${elsewhere}/shot.png))
  message(FATAL_ERROR "no screenshot written:\n${log}")
endif()
string(FIND "${log}" "Assets: ${prefix}/share/quorvex/assets" at)
if(NOT (at GREATER -1))
  message(FATAL_ERROR "the installed program did not use the installed assets:\n${log}")
endif()

execute_process(COMMAND ${prefix}/bin/quorvex --version RESULT_VARIABLE status OUTPUT_VARIABLE version)
if(NOT (status EQUAL 0 AND version MATCHES "^quorvex [0-9]+\\.[0-9]+\\.[0-9]+"))
  message(FATAL_ERROR "--version printed '${version}'")
endif()

file(REMOVE_RECURSE ${prefix}/share/quorvex/assets)
execute_process(COMMAND ${prefix}/bin/quorvex --headless --frames 5 --data-dir data WORKING_DIRECTORY ${elsewhere}
                RESULT_VARIABLE status ERROR_VARIABLE log)
if(NOT (status EQUAL 1))
  message(FATAL_ERROR "without assets the program should stop with status 1, got ${status}:\n${log}")
endif()
if(NOT (log MATCHES "assets" AND log MATCHES "missing"))
  message(FATAL_ERROR "without assets the message should say so:\n${log}")
endif()
file(REMOVE_RECURSE ${WORK})
