# Writes one ZELVIX_LOCALIZED_KEY(name) line per key of KEYS_FILE, in file order.
include("${CMAKE_CURRENT_LIST_DIR}/LocalizationKeys.cmake")
zelvix_read_localization_keys("${KEYS_FILE}" keys)
set(content "// Generated from Resources/Localization/keys.txt; do not edit.\n")
foreach(key IN LISTS keys)
  string(APPEND content "ZELVIX_LOCALIZED_KEY(${key})\n")
endforeach()
zelvix_write_if_changed("${OUTPUT}" "${content}")
