# The debug console's allowlist is fixed when the game is built: the file PINLOCK_CONSOLE_ALLOWLIST names
# holds the device digests that get the console (the SHA-1 of a device identifier as 40 upper-case hex
# digits), one a line; text from "#" to the end of a line is a comment. Empty (the shipped build): no
# device gets it. `cmake -DFILE=<file> -P cmake/ConsoleAllowlist.cmake` checks a file alone.

# The file's digests in `out`; a line that is no digest stops the configuration, naming the file and line.
function(pinlock_read_console_allowlist file out)
  set(digests "")
  if(NOT file STREQUAL "")
    if(NOT EXISTS "${file}")
      message(FATAL_ERROR "PINLOCK_CONSOLE_ALLOWLIST: ${file} does not exist")
    endif()
    file(STRINGS "${file}" lines)
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "#.*$" "" digest "${line}")
      string(STRIP "${digest}" digest)
      if(digest STREQUAL "")
        continue()
      endif()
      string(LENGTH "${digest}" length)
      if(NOT length EQUAL 40 OR NOT digest MATCHES "^[0-9A-F]+$")
        message(FATAL_ERROR "PINLOCK_CONSOLE_ALLOWLIST: ${file}: \"${line}\" is not a device digest "
                            "(40 upper-case hexadecimal digits)")
      endif()
      list(APPEND digests "${digest}")
    endforeach()
  endif()
  set(${out} "${digests}" PARENT_SCOPE)
endfunction()

# Compiles the allowlist into `target` (BuiltInConsoleAllowlist, debug/console_allowlist.hpp).
function(pinlock_console_allowlist target file)
  pinlock_read_console_allowlist("${file}" digests)
  set(PINLOCK_CONSOLE_DIGESTS "")
  foreach(digest IN LISTS digests)
    string(APPEND PINLOCK_CONSOLE_DIGESTS "      \"${digest}\",\n")
  endforeach()
  set(generated ${CMAKE_BINARY_DIR}/generated/console_allowlist.cpp)
  configure_file(${CMAKE_SOURCE_DIR}/cmake/console_allowlist.cpp.in ${generated} @ONLY)
  target_sources(${target} PRIVATE ${generated})
  if(NOT file STREQUAL "")
    set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  pinlock_read_console_allowlist("${FILE}" digests)
  list(LENGTH digests count)
  message(STATUS "${FILE}: ${count} device digests")
endif()
