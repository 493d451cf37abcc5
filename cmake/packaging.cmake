# Packages made by CPack: a .deb and a .tar.gz on Linux, a .zip of the
# Windows build. `cpack` in the build directory makes them.
set(CPACK_PACKAGE_NAME qlix)
set(CPACK_PACKAGE_VENDOR "The Qlix developers")
set(CPACK_PACKAGE_CONTACT "The Qlix developers <qlix@qlix.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "text screens and light-bar menus for batch files and shell scripts")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Qlix lets a script draw an 80x25 text screen (text at any place, single and\n"
       "double boxes, colours) and offer a light-bar menu; the number of the picked\n"
       "entry becomes the exit code, so the script can branch on it. The statements\n"
       "live in the script itself, after a line that starts with PROC.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_SYSTEM_NAME windows-x86_64)
  set(CPACK_PACKAGE_FILE_NAME qlix-${PROJECT_VERSION}-${CPACK_SYSTEM_NAME})
  set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
else()
  set(CPACK_GENERATOR DEB TGZ)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
  # A static binary needs nothing; a dynamic one gets its libraries' packages.
  if(NOT QLIX_STATIC)
    set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  else()
    # The lintian override belongs to the .deb alone: it is added to the
    # .deb's staged files, never to the archive or a prefix install.
    set(QLIX_LINTIAN_OVERRIDE ${PROJECT_SOURCE_DIR}/docs/lintian-overrides)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/cpack_project_config.cmake.in
                   ${PROJECT_BINARY_DIR}/cpack_project_config.cmake @ONLY)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/add_lintian_override.cmake.in
                   ${PROJECT_BINARY_DIR}/add_lintian_override.cmake @ONLY)
    set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/cpack_project_config.cmake)
  endif()
endif()
include(CPack)
