# Runs at install time (packaging/CMakeLists.txt sets the folders): registers the installed image
# server in the machine-wide class registry of the installed share folder, with the installed regsvr.
set(regsvr "${TENDRIL_INSTALL_ROOT}/${TENDRIL_BINDIR}/regsvr")
set(server "${TENDRIL_INSTALL_ROOT}/${TENDRIL_SERVER_DIR}/liborvimage.so")
set(share "${TENDRIL_INSTALL_ROOT}/${TENDRIL_DATADIR}")
set(registry "${share}/tendril/registry.reg")
message(STATUS "Registering: ${registry}")
execute_process(COMMAND "${regsvr}" "--machine=${share}" "${server}"
  RESULT_VARIABLE rc OUTPUT_VARIABLE said ERROR_VARIABLE why)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "regsvr could not register ${server} in ${registry}: ${why}")
endif()
# Nothing else writes to a tree being installed; the lock file is not part of it.
file(REMOVE "${registry}.lock")
list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${registry}")
