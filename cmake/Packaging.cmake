# The Debian package: `make package` (the target `package` of the build)
# writes tarvik_<version>_amd64.deb into the build folder. The libraries it
# needs are found by dpkg-shlibdeps; the MIME database, the desktop entries'
# cache and the icon cache are updated by the triggers of the packages that
# own them when the package is installed.

# Manual pages made by help2man from the programs' own --help and --version;
# both answer without a display. The sanitizer and fuzzing builds are never
# packaged and make none.
find_program(HELP2MAN help2man)
find_program(GZIP gzip)
if(HELP2MAN AND GZIP AND NOT TARVIK_SANITIZE AND NOT TARVIK_FUZZ)
  set(TARVIK_MAN_PAGES)
  foreach(program IN ITEMS tarvik tarvik-check)
    if(program STREQUAL "tarvik")
      set(summary "check the bracing walls of a timber-frame house")
    else()
      set(summary "check Tarvik project files without a display")
    endif()
    set(page ${CMAKE_BINARY_DIR}/man/${program}.1)
    add_custom_command(
      OUTPUT ${page}.gz
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
      COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
              ${HELP2MAN} --no-info --no-discard-stderr --section=1 --locale=C.UTF-8
              --name=${summary} --output=${page} $<TARGET_FILE:${program}>
      COMMAND ${GZIP} -9nf ${page}
      DEPENDS ${program}
      COMMENT "Manual page of ${program}"
      VERBATIM)
    list(APPEND TARVIK_MAN_PAGES ${page}.gz)
  endforeach()
  add_custom_target(man_pages ALL DEPENDS ${TARVIK_MAN_PAGES})
  install(FILES ${TARVIK_MAN_PAGES} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  set(TARVIK_MAN_PAGES_BUILT ON)
else()
  set(TARVIK_MAN_PAGES_BUILT OFF)
  message(STATUS "help2man or gzip not found: no manual pages (scripts/bootstrap.sh installs them)")
endif()

install(FILES ${PROJECT_SOURCE_DIR}/data/examples/house.TVD
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tarvik/examples)

set(TARVIK_PACKAGE_MAINTAINER "Tarvik developers <tarvik@localhost>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Tarvik")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "bracing wall check of timber-frame houses (simple wall-length method)")
set(CPACK_PACKAGE_DESCRIPTION
    "Tarvik checks the quantity of bracing walls of a one- or two-storey timber-frame
house by the simple wall-length method: from the floor areas, the projected wall
areas and the lengths of wall laid it computes the required and the existing
length for each storey and direction and gives a verdict, writes a text
checklist and prints a checklist page. tarvik-check runs the same calculations
on project files without a display.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # tarvik_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TARVIK_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The page and the windows draw in the IPA fonts; Qt finds them by name only.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups")
# Only what `make install` installs goes into the package.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
