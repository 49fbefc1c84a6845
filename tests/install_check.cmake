# Installs the build into PREFIX and checks that the program, its man page and its desktop
# files land where the desktop looks for them.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
include(GNUInstallDirs)
foreach(path
        ${CMAKE_INSTALL_BINDIR}/sudoku-solver
        ${LIBEXEC_DIR}/sudoku-solver/sudoku-solver-qt
        ${CMAKE_INSTALL_MANDIR}/man1/sudoku-solver.1
        ${CMAKE_INSTALL_DATADIR}/applications/org.sudoku_solver.SudokuSolver.desktop
        ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps/org.sudoku_solver.SudokuSolver.svg
        ${CMAKE_INSTALL_DATADIR}/metainfo/org.sudoku_solver.SudokuSolver.metainfo.xml)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
# The installed program finds the whole program: the modes that need Qt run.
execute_process(COMMAND ${PREFIX}/${CMAKE_INSTALL_BINDIR}/sudoku-solver --version
                RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT result EQUAL 0 OR NOT out MATCHES "^sudoku-solver ")
    message(FATAL_ERROR "the installed program did not run: ${result} ${out} ${err}")
endif()
# Neither the built nor the installed programs carry a library search path: the system's
# libraries are found where the system keeps them, and an empty entry in such a path would have
# the loader look in whatever folder the program is started from.
foreach(file ${BUILT_PROGRAM} ${BUILT_WHOLE} ${PREFIX}/${CMAKE_INSTALL_BINDIR}/sudoku-solver
        ${PREFIX}/${LIBEXEC_DIR}/sudoku-solver/sudoku-solver-qt)
    execute_process(COMMAND ${READELF} --dynamic ${file} RESULT_VARIABLE result
                    OUTPUT_VARIABLE dynamic ERROR_VARIABLE err)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "readelf failed on ${file}: ${err}")
    endif()
    if(dynamic MATCHES "Library r(un)?path: \\[[^]]*\\]")
        message(FATAL_ERROR "${file} has a library search path: ${CMAKE_MATCH_0}")
    endif()
endforeach()
