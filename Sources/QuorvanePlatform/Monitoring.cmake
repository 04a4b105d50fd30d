# Facilities the system monitors read: processor and host facts, memory pressure and
# paging, the memory compressor, graphics statistics, volumes, power sources, network
# interfaces and configuration, listening sockets, sensors and fans, the process table,
# process signals and memory reclaim. Linux implementations beside each header.
target_sources(QuorvanePlatform PRIVATE
  GraphicsAcceleratorReader.h
  HostInformation.h
  InternetSocket.h
  InternetSocketTable.h
  ListeningSocketReader.h
  MemoryCompressorReader.h
  MemoryPressureReader.h
  MemoryReclaimer.h
  NetworkConfigurationReader.h
  LinkByteCounters.h
  NetworkInterfaceReader.h
  PagingActivityReader.h
  PowerSourceReader.h
  ProcessSignaller.h
  ProcessTable.h ProcessTable.cpp
  ProcessExecutable.h ProcessExecutable.cpp
  RunningPrograms.h RunningPrograms.cpp
  ProcessVisibility.h
  FanSensorReader.h
  TemperatureSensorReader.h
  VolumeCapacityReader.h
  linux/DrmGraphicsAcceleratorReader.h linux/DrmGraphicsAcceleratorReader.cpp
  linux/GetifaddrsInterfaceReader.h linux/GetifaddrsInterfaceReader.cpp
  linux/ProcNetDevText.h linux/ProcNetDevText.cpp
  linux/HwmonFanSensorReader.h linux/HwmonFanSensorReader.cpp
  linux/HwmonTemperatureSensorReader.h linux/HwmonTemperatureSensorReader.cpp
  linux/KernelFiles.h linux/KernelFiles.cpp
  linux/KeptKernelFile.h linux/KeptKernelFile.cpp
  linux/KernelText.h
  linux/LinuxHostInformation.h linux/LinuxHostInformation.cpp
  linux/LinuxMemoryCompressorReader.h linux/LinuxMemoryCompressorReader.cpp
  linux/LinuxMemoryReclaimer.h linux/LinuxMemoryReclaimer.cpp
  linux/LoadedCodeRanges.h linux/LoadedCodeRanges.cpp
  linux/LinuxNetworkConfigurationReader.h linux/LinuxNetworkConfigurationReader.cpp
  linux/PidfdProcessSignaller.h linux/PidfdProcessSignaller.cpp
  linux/ProcNetListeningSocketReader.h linux/ProcNetListeningSocketReader.cpp
  linux/ProcfsProcessTable.h linux/ProcfsProcessTable.cpp
  linux/SockDiagSocketTable.h linux/SockDiagSocketTable.cpp
  linux/ProcessVisibility.cpp
  linux/PsiMemoryPressureReader.h linux/PsiMemoryPressureReader.cpp
  linux/StatvfsVolumeCapacityReader.h linux/StatvfsVolumeCapacityReader.cpp
  linux/SysfsPowerSourceReader.h linux/SysfsPowerSourceReader.cpp
  linux/VmstatPagingReader.h linux/VmstatPagingReader.cpp
)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeHostInformation.h
  fake/FakeInternetSocketTable.h
  fake/FakeMemoryReclaimer.h
  fake/FakeNetworkInterfaceReader.h
  fake/FakePowerSourceReader.h
  fake/FakeProcessTable.h fake/FakeProcessTable.cpp
  fake/FakeFanSensorReader.h
)

# The SMART verdict of the drive behind a folder (the disk page and its benchmark).
target_sources(QuorvanePlatform PRIVATE
  SmartStatusReader.h
  linux/UDisksSmartStatusReader.h linux/UDisksSmartStatusReader.cpp
)
target_sources(QuorvanePlatformFakes PRIVATE fake/FakeSmartStatusReader.h)
