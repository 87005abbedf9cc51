# Read by cpack for each generator: the installer is named for the program, not for the ZIP's
# ballwise-cli.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "ballwise-${CPACK_PACKAGE_VERSION}-setup")
endif()
