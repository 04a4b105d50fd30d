# Mounted volumes (and their arrival) and extended attributes, as the security auditors read them.
target_sources(QuorvanePlatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ExtendedAttributes.h ${CMAKE_CURRENT_LIST_DIR}/linux/ExtendedAttributes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MountTable.h ${CMAKE_CURRENT_LIST_DIR}/MountTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MountedVolumeSource.h
  ${CMAKE_CURRENT_LIST_DIR}/MountTableWatch.h ${CMAKE_CURRENT_LIST_DIR}/linux/MountinfoTableWatch.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/MountinfoVolumeSource.h ${CMAKE_CURRENT_LIST_DIR}/linux/MountinfoVolumeSource.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/BlockDeviceFolder.h ${CMAKE_CURRENT_LIST_DIR}/linux/BlockDeviceFolder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MountedDeviceFacts.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/SysfsMountedDeviceFacts.h ${CMAKE_CURRENT_LIST_DIR}/linux/SysfsMountedDeviceFacts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/LsblkMountedDeviceFacts.h ${CMAKE_CURRENT_LIST_DIR}/linux/LsblkMountedDeviceFacts.cpp
)
