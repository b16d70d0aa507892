# `make install` into an empty prefix: the programs, the desktop entry that
# opens project files, their MIME type, the icon, the manual pages and the
# example project land where the desktop and man look for them.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DMAN_PAGES=ON|OFF -P installlayout.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "install failed: ${errors}")
endif()

foreach(file IN ITEMS
    bin/tarvik
    bin/tarvik-check
    share/applications/tarvik.desktop
    share/mime/packages/tarvik.xml
    share/icons/hicolor/scalable/apps/tarvik.svg
    share/doc/tarvik/examples/house.TVD)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()
# Sanitizer and fuzzing builds make no manual pages.
if(MAN_PAGES)
  foreach(file IN ITEMS share/man/man1/tarvik.1.gz share/man/man1/tarvik-check.1.gz)
    if(NOT EXISTS ${PREFIX}/${file})
      message(FATAL_ERROR "not installed: ${file}")
    endif()
  endforeach()
endif()

file(STRINGS ${PREFIX}/share/applications/tarvik.desktop entry)
foreach(line IN ITEMS "Exec=tarvik %f" "MimeType=application/x-tarvik-project;")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "the installed desktop entry lacks '${line}'")
  endif()
endforeach()

# The installed MIME type is the one the desktop entry names, and the MIME
# database builds from it.
execute_process(COMMAND update-mime-database ${PREFIX}/share/mime
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_QUIET)
file(READ ${PREFIX}/share/mime/globs2 globs)
# Globs match regardless of case, so *.TVD and *.tvd make one entry.
string(FIND "${globs}" ":application/x-tarvik-project:*.tvd\n" at)
if(NOT status EQUAL 0 OR at EQUAL -1)
  message(FATAL_ERROR "the MIME database has no glob of the type:\n${globs}")
endif()
file(REMOVE_RECURSE ${PREFIX})
