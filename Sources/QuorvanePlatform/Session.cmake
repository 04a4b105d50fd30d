# The application's place in the login session: the one running copy, found by later launches.
target_sources(QuorvanePlatform PRIVATE
  SessionInstance.h
  linux/DBusSessionInstance.h linux/DBusSessionInstance.cpp
  linux/FreedesktopApplicationObject.h linux/FreedesktopApplicationObject.cpp
)
