# For the build-time generators run with `cmake -P`: writes `content` to `path` only when it
# differs from what is there, so an unchanged input recompiles and relinks nothing.
function(zelvix_write_if_changed path content)
  set(previous "")
  if(EXISTS "${path}")
    file(READ "${path}" previous)
  endif()
  if(NOT previous STREQUAL content)
    file(WRITE "${path}" "${content}")
  endif()
endfunction()
