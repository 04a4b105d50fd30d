# Power facilities: sleep and wake, the power profile, the battery's property table.
target_sources(QuorvanePlatform PRIVATE
  BatteryRegistryReader.h
  PowerProfileService.h
  SystemSleepNotifier.h
  linux/LogindSleepNotifier.h linux/LogindSleepNotifier.cpp
  linux/PowerProfilesDaemonService.h linux/PowerProfilesDaemonService.cpp
  linux/SysfsBatteryRegistryReader.h linux/SysfsBatteryRegistryReader.cpp
)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakePowerProfileService.h fake/FakePowerProfileService.cpp
)
