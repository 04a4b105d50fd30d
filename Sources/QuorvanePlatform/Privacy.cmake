# Privacy and live watch: the settings-pane opener, folder events over inotify, and the
# camera and microphone sources.
target_sources(QuorvanePlatform PRIVATE
  SettingsLinkOpener.h SettingsLinkOpener.cpp
)
target_sources(QuorvanePlatform PRIVATE
  FolderEventStream.h
  linux/InotifyFolderEventStream.h linux/InotifyFolderEventStream.cpp
)
target_sources(QuorvanePlatform PRIVATE
  CaptureDevices.h
  linux/SysfsCaptureDevices.h linux/SysfsCaptureDevices.cpp
  linux/PulseMicrophoneSource.h linux/PulseMicrophoneSource.cpp
  linux/UdevCameraMonitor.h linux/UdevCameraMonitor.cpp
)
target_link_libraries(QuorvanePlatform PRIVATE PkgConfig::PULSE PkgConfig::UDEV)
