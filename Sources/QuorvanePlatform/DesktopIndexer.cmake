# The desktop file indexer this system runs in place of a Mac's Spotlight (Tracker 3 or
# Baloo), found on PATH and asked for its status.
target_sources(QuorvanePlatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DesktopIndexer.h ${CMAKE_CURRENT_LIST_DIR}/DesktopIndexer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/LinuxDesktopIndexerReader.h ${CMAKE_CURRENT_LIST_DIR}/linux/LinuxDesktopIndexerReader.cpp
)
