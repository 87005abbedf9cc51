# The Windows installer, `cpack -G NSIS`: ballwise-<version>-setup.exe of the same files as
# the ZIP, through the project's own NSIS.template.in, which CPack finds here before its own.
set(CPACK_MODULE_PATH ${CMAKE_CURRENT_SOURCE_DIR}/windows)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/windows/cpack-options.cmake)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
# What Windows shows: the Start menu entry, Apps & features, and the weight file type.
set(CPACK_NSIS_DISPLAY_NAME "Ballwise 2")
set(CPACK_BALLWISE_PROGRAM ballwise.exe)
set(CPACK_BALLWISE_ICON ${PROJECT_SOURCE_DIR}/ui/icons/ballwise.ico)
set(CPACK_BALLWISE_EXTENSION .sa)
set(CPACK_BALLWISE_PROG_ID Ballwise2.WeightFile)
set(CPACK_BALLWISE_TYPE_NAME "Ballwise weight file")

# `make test-windows` builds the installer and checks it under Wine: installs for one user and
# for all, each removed again, in a Wine prefix of its own.
if(BALLWISE_BUILD_TESTS)
  add_test(NAME windows_installer_builds COMMAND ${CMAKE_CPACK_COMMAND} -G NSIS
           WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
  set_tests_properties(windows_installer_builds PROPERTIES FIXTURES_SETUP windows_installer)
  add_test(NAME windows_installer
           COMMAND ${PROJECT_SOURCE_DIR}/scripts/check-windows-installer.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(windows_installer PROPERTIES FIXTURES_REQUIRED windows_installer
                                                    TIMEOUT 300)
endif()
