# regsvr against private stores: registers the server into the user's store and into machine-wide
# ones, unregisters it, refuses bad arguments.
set(ENV{XDG_DATA_HOME} ${STORE}/home)
set(ENV{XDG_DATA_DIRS} ${STORE}/first-dir:${STORE}/second-dir)
unset(ENV{TENDRIL_REGISTRY_DATA_DIR})
file(REMOVE_RECURSE ${STORE})
file(MAKE_DIRECTORY ${STORE}/home)
set(user_store ${STORE}/home/tendril/registry.reg)
get_filename_component(real ${LIBRARY} REALPATH)

# regsvr ARGS... and the text of STORE_FILE afterwards; fails unless regsvr exits with 0.
function(register store_file)
  execute_process(COMMAND ${REGSVR} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE said)
  if(NOT rc EQUAL 0 OR NOT said MATCHES "succeeded, in .*${store_file}")
    message(FATAL_ERROR "regsvr ${ARGN} exited with ${rc}, said '${said}'")
  endif()
  set(text "")
  if(EXISTS ${store_file})
    file(READ ${store_file} text)
  endif()
  set(text "${text}" PARENT_SCOPE)
endfunction()

function(expect_class text path)
  string(FIND "${text}" "6D2F4B80-5E21-4B7A-8C3D-2F9A61E04D7B" at_clsid)
  string(FIND "${text}" "@=\"${path}\"" at_path)
  if(at_clsid LESS 0 OR at_path LESS 0)
    message(FATAL_ERROR "registry lacks the class or its path ${path}:\n${text}")
  endif()
endfunction()

function(expect_no_class text)
  string(FIND "${text}" "6D2F4B80" at_clsid)
  if(at_clsid GREATER_EQUAL 0)
    message(FATAL_ERROR "the class is still registered:\n${text}")
  endif()
endfunction()

register(${user_store} --user ${LIBRARY})
expect_class("${text}" "${real}")
register(${user_store} --user -u ${LIBRARY})
expect_no_class("${text}")

# Machine-wide, outside the store's prefix: the absolute path, and the user's store is left alone.
register(${STORE}/usr/share/tendril/registry.reg --machine=${STORE}/usr/share ${LIBRARY})
expect_class("${text}" "${real}")
file(READ ${user_store} text)
expect_no_class("${text}")

# Inside the store's prefix: relative to the store's folder, so the tree can move.
file(MAKE_DIRECTORY ${STORE}/opt/lib/tendril)
file(COPY_FILE ${LIBRARY} ${STORE}/opt/lib/tendril/liborvimage.so)
register(${STORE}/opt/share/tendril/registry.reg --machine=${STORE}/opt/share/ ${STORE}/opt/lib/tendril/liborvimage.so)
expect_class("${text}" "../../lib/tendril/liborvimage.so")
register(${STORE}/opt/share/tendril/registry.reg --machine=${STORE}/opt/share -u ${STORE}/opt/lib/tendril/liborvimage.so)
expect_no_class("${text}")

# --machine alone takes the first data folder; with no option, root registers machine-wide.
register(${STORE}/first-dir/tendril/registry.reg --machine ${LIBRARY})
expect_class("${text}" "${real}")
execute_process(COMMAND id -u OUTPUT_VARIABLE uid OUTPUT_STRIP_TRAILING_WHITESPACE)
if(uid STREQUAL "0")
  register(${STORE}/first-dir/tendril/registry.reg -u ${LIBRARY})
else()
  register(${user_store} ${LIBRARY})
  expect_class("${text}" "${real}")
endif()

foreach(bad "" "-x;${LIBRARY}" "${STORE}/missing.so" "${LIBRARY};${LIBRARY}" "--machine=relative;${LIBRARY}"
        "--user;--machine;${LIBRARY}" "--machine=;${LIBRARY}")
  execute_process(COMMAND ${REGSVR} ${bad} RESULT_VARIABLE rc ERROR_VARIABLE why)
  if(NOT rc EQUAL 2 OR why STREQUAL "")
    message(FATAL_ERROR "regsvr ${bad} exited with ${rc}, said '${why}'")
  endif()
endforeach()

# A store that does not parse is left as it is, and the failure names the store's file, the line that
# does not parse and what the result code means.
file(WRITE ${user_store} "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\A]\n@=\"x\"\nbroken line\n")
file(READ ${user_store} corrupt)
execute_process(COMMAND ${REGSVR} --user ${LIBRARY} RESULT_VARIABLE rc ERROR_VARIABLE why)
file(READ ${user_store} after)
if(NOT rc EQUAL 1 OR NOT after STREQUAL corrupt OR NOT why MATCHES "failed: 0x[0-9A-F]+ \\([A-Z][^)]*\\)"
   OR NOT why MATCHES "${user_store} does not read: line 5 is not a key, a value or a comment: broken line")
  message(FATAL_ERROR "regsvr on a corrupt store exited with ${rc}, said '${why}'")
endif()
