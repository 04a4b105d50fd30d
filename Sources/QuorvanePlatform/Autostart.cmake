# The application's own launch at login: the freedesktop autostart folder.
target_sources(QuorvanePlatform PRIVATE
  LoginServiceError.h
  MainAppLoginService.h
  linux/XdgAutostartLoginService.h linux/XdgAutostartLoginService.cpp
  # The keys of a desktop entry read and edited in its own text (last duplicate wins).
  linux/DesktopEntryKeys.h linux/DesktopEntryKeys.cpp
)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeMainAppLoginService.h fake/FakeMainAppLoginService.cpp
)
