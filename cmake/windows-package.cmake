# The Windows program as a Windows user gets it (included by CMakeLists.txt when building for Windows):
# - the executable's resources: the icon (resources/icon.ico, written by tools/make_icon.cpp) and the version
#   information (cmake/windows/velmar-orbisk.rc.in);
# - `cpack` (or the package target) makes, in the build folder, the setup program velmar-orbisk-<version>-win64.exe
#   (NSIS, Debian's nsis package; the script is cmake/windows/NSIS.template.in) and the portable program in
#   velmar-orbisk-<version>-win64.zip. The program in both is stripped of its symbols.

set(VELMAR_PRODUCT "Velmar Orbisk")
set(VELMAR_COMPANY "Velmar Software")
set(VELMAR_ICON_FILE ${PROJECT_SOURCE_DIR}/resources/icon.ico)

enable_language(RC)
configure_file(${CMAKE_CURRENT_LIST_DIR}/windows/velmar-orbisk.rc.in ${CMAKE_CURRENT_BINARY_DIR}/velmar-orbisk.rc @ONLY)
target_sources(velmar-orbisk PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/velmar-orbisk.rc)
set_property(SOURCE ${CMAKE_CURRENT_BINARY_DIR}/velmar-orbisk.rc APPEND PROPERTY OBJECT_DEPENDS ${VELMAR_ICON_FILE})

# The program alone in the installation folder.
install(TARGETS velmar-orbisk RUNTIME DESTINATION .)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME velmar-orbisk)
set(CPACK_PACKAGE_VENDOR "${VELMAR_COMPANY}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "System-status strip: drive space, clock, battery and power actions")
set(CPACK_PACKAGE_FILE_NAME velmar-orbisk-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY "${VELMAR_PRODUCT}")
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY "${VELMAR_PRODUCT}")
set(CPACK_NSIS_PACKAGE_NAME "${VELMAR_PRODUCT}")
set(CPACK_NSIS_DISPLAY_NAME "${VELMAR_PRODUCT}")
set(CPACK_STRIP_FILES ON)
# The setup script is the project's own (cmake/windows/NSIS.template.in), found by CPack on the module path, with
# what it needs from here.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR}/windows)
set(CPACK_VELMAR_ICON_FILE "${VELMAR_ICON_FILE}")
set(CPACK_VELMAR_EXECUTABLE velmar-orbisk.exe)
include(CPack)
