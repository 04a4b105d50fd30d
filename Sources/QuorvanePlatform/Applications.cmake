# Facilities the dashboard state and the uninstaller use on applications and processes: the
# installed applications (launcher entries, AppImages, Flatpaks, their packages), the running desktop
# applications (launcher entries, top-level windows, session-bus names), the
# responsiveness pings (session bus, window manager) and process priorities. Linux implementations beside each header.
target_sources(QuorvanePlatform PRIVATE
  ApplicationPinger.h
  BusNameOwners.h
  ProcessPriority.h
  RunningApplication.h
  RunningApplicationList.h
  TopLevelWindowSource.h
  WindowPinger.h
  linux/ApplicationLastUse.h linux/ApplicationLastUse.cpp
  linux/DBusBusNameOwners.h linux/DBusBusNameOwners.cpp
  linux/DBusPeerPinger.h linux/DBusPeerPinger.cpp
  linux/DesktopEntry.h
  linux/DesktopEntryIndex.h linux/DesktopEntryIndex.cpp
  linux/DesktopRunningApplicationList.h linux/DesktopRunningApplicationList.cpp
  linux/DpkgPackageDatabase.h linux/DpkgPackageDatabase.cpp
  linux/FlatpakInstallation.h linux/FlatpakInstallation.cpp
  linux/LinuxApplication.h
  linux/LinuxApplicationCatalog.h linux/LinuxApplicationCatalog.cpp
  linux/SetpriorityProcessPriority.h linux/SetpriorityProcessPriority.cpp
)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeRunningApplicationList.h fake/FakeRunningApplicationList.cpp
)
