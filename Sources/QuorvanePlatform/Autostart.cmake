# The application's own launch at login: the freedesktop autostart folder.
target_sources(QuorvanePlatform PRIVATE
  LoginServiceError.h
  MainAppLoginService.h
  linux/XdgAutostartLoginService.h linux/XdgAutostartLoginService.cpp
  # The keys of a desktop entry read and edited in its own text (last duplicate wins).
  linux/DesktopEntryKeys.h linux/DesktopEntryKeys.cpp
)

# The user's login items: the autostart folders' entries listed, added, hidden and shown.
target_sources(QuorvanePlatform PRIVATE
  LoginItems.h
  linux/AutostartFolders.h linux/AutostartFolders.cpp
  linux/AutostartHiddenLine.h linux/AutostartHiddenLine.cpp
  linux/XdgAutostartLoginItems.h linux/XdgAutostartLoginItems.cpp
)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeMainAppLoginService.h fake/FakeMainAppLoginService.cpp
  fake/FakeLoginItems.h
)
