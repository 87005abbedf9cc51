# Read by cpack for each generator: the installer says what it is, beside the ZIP of the same
# files.
if(CPACK_GENERATOR STREQUAL "NSIS")
  set(CPACK_PACKAGE_FILE_NAME "ballwise-${CPACK_PACKAGE_VERSION}-setup")
endif()
