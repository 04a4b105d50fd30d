# Power facilities: sleep and wake, the power profile, the battery's property table,
# the thermal state.
target_sources(QuorvanePlatform PRIVATE
  BatteryRegistryReader.h
  PowerProfileService.h
  SystemSleepNotifier.h
  ThermalStateReader.h
  linux/LogindSleepNotifier.h linux/LogindSleepNotifier.cpp
  linux/PowerProfilesDaemonService.h linux/PowerProfilesDaemonService.cpp
  linux/SysfsBatteryRegistryReader.h linux/SysfsBatteryRegistryReader.cpp
  linux/SysfsPowerSupplies.h linux/SysfsPowerSupplies.cpp
  linux/SysfsThermalStateReader.h linux/SysfsThermalStateReader.cpp
)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakePowerProfileService.h fake/FakePowerProfileService.cpp
)
