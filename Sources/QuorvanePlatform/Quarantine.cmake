# Descriptor-based moves of whole items for the quarantine vault, with a verified copy
# across file systems.
target_sources(QuorvanePlatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ItemTransfer.h
  ${CMAKE_CURRENT_LIST_DIR}/UniqueFd.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/ItemTransfer.cpp
)
