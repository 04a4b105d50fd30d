# The desktop's font and thumbnail caches, refreshed in place of the system's font database
# and preview cache tools.
target_sources(QuorvanePlatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/DesktopCacheRefresher.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/FreedesktopCacheRefresher.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/FreedesktopCacheRefresher.cpp
)
