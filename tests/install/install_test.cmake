# Installs the build into a scratch prefix and uses the installed command-line tool as a user
# would: the data lands in the user's data folder, filled from the installed data, and the install
# folder stays exactly as installed.
# Run as: cmake -DBUILD=<build folder> -DWORK=<scratch folder> -P install_test.cmake
file(REMOVE_RECURSE ${WORK})
set(PREFIX ${WORK}/prefix)
set(HOME_DATA ${WORK}/home)

execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${err}")
endif()

foreach(f bin/rorirez bin/rorirez-cli
          share/rorirez/database/cps.typ share/rorirez/database/basedata0.rec
          share/rorirez/pic/pic1.bmp share/rorirez/pic/pic4.bmp
          share/rorirez/help/index.html share/rorirez/help/zh.html share/rorirez/rorirez.png
          share/applications/rorirez.desktop
          share/icons/hicolor/scalable/apps/rorirez.svg share/icons/hicolor/256x256/apps/rorirez.png)
    if(NOT EXISTS ${PREFIX}/${f})
        message(FATAL_ERROR "not installed: ${f}")
    endif()
endforeach()

file(STRINGS ${PREFIX}/share/applications/rorirez.desktop desktop)
foreach(line "[Desktop Entry]" "Type=Application" "Exec=rorirez" "Icon=rorirez")
    list(FIND desktop "${line}" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks ${line}")
    endif()
endforeach()
file(READ ${PREFIX}/share/icons/hicolor/scalable/apps/rorirez.svg svg)
if(NOT svg MATCHES "^<svg ")
    message(FATAL_ERROR "the scalable icon is no SVG")
endif()

file(GLOB_RECURSE installed_before RELATIVE ${PREFIX} ${PREFIX}/*)
file(SHA256 ${PREFIX}/share/rorirez/database/basedata0.rec history_before)

set(run_cli ${CMAKE_COMMAND} -E env --unset=RORIREZ_HOME XDG_DATA_HOME=${HOME_DATA} ${PREFIX}/bin/rorirez-cli)
execute_process(COMMAND ${run_cli} draws list RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rorirez-cli draws list failed: ${err}")
endif()
if(NOT out MATCHES "\n2026115 01 04 05 13 24 28 30 02\n$")
    message(FATAL_ERROR "the history of the user's data folder does not end with 2026115")
endif()
foreach(f database/cps.typ database/basedata0.rec pic/pic1.bmp)
    if(NOT EXISTS ${HOME_DATA}/rorirez/${f})
        message(FATAL_ERROR "the user's data folder was not filled: ${f}")
    endif()
endforeach()

# A change goes to the user's copy only.
file(WRITE ${WORK}/new.txt "2026116 02 03 06 11 19 25 29 08\n")
execute_process(COMMAND ${run_cli} draws import ${WORK}/new.txt RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "rorirez-cli draws import failed: ${err}")
endif()
execute_process(COMMAND ${run_cli} draws list OUTPUT_VARIABLE out)
if(NOT out MATCHES "\n2026116 02 03 06 11 19 25 29 08\n$")
    message(FATAL_ERROR "the imported draw is not in the user's history")
endif()

file(GLOB_RECURSE installed_after RELATIVE ${PREFIX} ${PREFIX}/*)
file(SHA256 ${PREFIX}/share/rorirez/database/basedata0.rec history_after)
if(NOT installed_before STREQUAL installed_after)
    message(FATAL_ERROR "the install folder changed: ${installed_after}")
endif()
if(NOT history_before STREQUAL history_after)
    message(FATAL_ERROR "the installed history was written")
endif()
