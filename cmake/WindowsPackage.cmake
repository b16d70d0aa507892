# The Windows zip: the target `package` of a Windows build writes
# tarvik-<version>-windows-x64.zip into the build folder (CPack). Unzipped it
# is one folder that runs as it is: the two programs, the Qt libraries and
# the plugins they load (the Windows and offscreen platforms, the Windows
# style, Windows printing), qt.conf pointing Qt at that folder, the toolkit's
# Japanese texts, the mingw-w64 runtime, the IPA fonts for a system without
# the original faces, the example project and a README in Japanese.

set(_tarvik_windows_dir tarvik-${PROJECT_VERSION}-windows-x64)

install(FILES
  $<TARGET_FILE:Qt6::Core> $<TARGET_FILE:Qt6::Gui> $<TARGET_FILE:Qt6::Widgets>
  $<TARGET_FILE:Qt6::PrintSupport>
  DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin>
              $<TARGET_FILE:Qt6::QOffscreenIntegrationPlugin>
        DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
if(TARGET Qt6::QWindowsPrinterSupportPlugin)
  install(FILES $<TARGET_FILE:Qt6::QWindowsPrinterSupportPlugin> DESTINATION printsupport)
endif()

# The compiler's own runtime libraries, wherever this compiler keeps them.
foreach(runtime IN ITEMS libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                  OUTPUT_VARIABLE _tarvik_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${_tarvik_runtime}" OR NOT EXISTS "${_tarvik_runtime}")
    message(FATAL_ERROR "The compiler does not know where ${runtime} is")
  endif()
  file(REAL_PATH "${_tarvik_runtime}" _tarvik_runtime)
  install(FILES ${_tarvik_runtime} DESTINATION .)
endforeach()

install(FILES ${PROJECT_SOURCE_DIR}/data/windows/qt.conf DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/data/windows/README-ja.txt DESTINATION . RENAME README.txt)
install(FILES ${PROJECT_SOURCE_DIR}/data/examples/house.TVD DESTINATION examples)

# The toolkit's Japanese texts (its dialogs' buttons) from the host's Qt.
set(TARVIK_QT_TRANSLATIONS /usr/share/qt6/translations CACHE PATH
    "Where the Qt translations (qtbase_ja.qm) are")
install(FILES ${TARVIK_QT_TRANSLATIONS}/qtbase_ja.qm DESTINATION translations)

# The IPA fonts stand in for ＭＳ ゴシック and ＭＳ Ｐゴシック where Windows
# lacks them; their licence goes with them.
set(TARVIK_IPA_FONTS /usr/share/fonts/opentype/ipafont-gothic CACHE PATH
    "Where ipag.ttf and ipagp.ttf are")
install(FILES ${TARVIK_IPA_FONTS}/ipag.ttf ${TARVIK_IPA_FONTS}/ipagp.ttf DESTINATION fonts)
install(FILES /usr/share/doc/fonts-ipafont-gothic/copyright DESTINATION fonts
        RENAME IPA_Font_License.txt)

# The licences of what the zip carries besides Tarvik.
install(FILES /usr/share/common-licenses/LGPL-3 DESTINATION licenses RENAME LGPL-3.txt)
install(FILES /usr/share/common-licenses/GPL-3 DESTINATION licenses RENAME GPL-3.txt)
install(FILES /usr/share/doc/gcc-mingw-w64-base/copyright DESTINATION licenses
        RENAME GCC-runtime.txt)

# The libraries as they come carry their symbols: the zip gets them
# stripped, as CPack strips the programs.
install(CODE "
  file(GLOB _dlls \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*.dll\"
                  \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/*/*.dll\")
  foreach(dll IN LISTS _dlls)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --strip-unneeded \"\${dll}\"
                    RESULT_VARIABLE stripped)
    if(NOT stripped EQUAL 0)
      message(FATAL_ERROR \"Cannot strip \${dll}\")
    endif()
  endforeach()
")

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME tarvik)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_FILE_NAME ${_tarvik_windows_dir})
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};ALL;/")
include(CPack)
