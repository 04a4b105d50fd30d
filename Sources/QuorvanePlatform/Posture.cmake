# The protections of this machine the hardening and integrity checks read where a Mac's
# tools are missing: firewall rules, remote login, automatic updates, disk encryption and
# mandatory access control.
target_sources(QuorvanePlatform PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/HostPosture.h
  ${CMAKE_CURRENT_LIST_DIR}/linux/AptSettings.h ${CMAKE_CURRENT_LIST_DIR}/linux/AptSettings.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/FirewallRules.h ${CMAKE_CURRENT_LIST_DIR}/linux/FirewallRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/linux/LinuxHostPostureReader.h ${CMAKE_CURRENT_LIST_DIR}/linux/LinuxHostPostureReader.cpp
)
target_sources(QuorvanePlatformFakes PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/fake/FakeHostPostureReader.h
)
