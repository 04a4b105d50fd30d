# Shared by the generators of the key lookup (LocalizedKeyTable.cpp) and of TextTable.h.

# Reads the key list `file` into `out`: one name per line, blank lines skipped, each a name C++
# and QML both accept.
function(zelvix_read_localization_keys file out)
  file(STRINGS "${file}" lines)
  set(keys "")
  foreach(key IN LISTS lines)
    string(STRIP "${key}" key)
    if(key STREQUAL "")
      continue()
    endif()
    if(NOT key MATCHES "^[A-Za-z][A-Za-z0-9]*$")
      message(FATAL_ERROR "Not a key name: '${key}'")
    endif()
    list(APPEND keys "${key}")
  endforeach()
  set(${out} "${keys}" PARENT_SCOPE)
endfunction()

# Writes `content` to `path` only when it differs, so nothing is rebuilt for an unchanged list.
function(zelvix_write_if_changed path content)
  if(EXISTS "${path}")
    file(READ "${path}" previous)
    if(previous STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE "${path}" "${content}")
endfunction()
