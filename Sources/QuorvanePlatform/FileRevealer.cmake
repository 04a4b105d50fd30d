# Showing files to the user: the file manager's reveal and the desktop's quick previewer over
# the session bus, and programs started to run on their own.
target_sources(QuorvanePlatform PRIVATE
  DetachedProcess.h linux/DetachedProcess.cpp
  FileRevealer.h
  linux/DBusFileRevealer.h linux/DBusFileRevealer.cpp
)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeFileRevealer.h
)
