# Showing files to the user: the file manager's reveal and the desktop's quick previewer over
# the session bus, programs started to run on their own, and the macOS previewer tool.
target_sources(QuorvanePlatform PRIVATE
  DetachedProcess.h linux/DetachedProcess.cpp
  FileRevealer.h
  QuickLookTool.h QuickLookTool.cpp
  linux/DBusFileRevealer.h linux/DBusFileRevealer.cpp
)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeFileRevealer.h
)
