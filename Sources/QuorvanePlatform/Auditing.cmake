# What the security auditors read on this system: the files processes have mapped, the
# name-resolution service's resolvers and cache, and tools' output as text.
target_sources(QuorvanePlatform PRIVATE
  ToolOutput.h ToolOutput.cpp
  LoadedLibraryReader.h
  linux/ProcMapsLoadedLibraryReader.h linux/ProcMapsLoadedLibraryReader.cpp
  NameResolverService.h
  linux/Resolve1NameResolverService.h linux/Resolve1NameResolverService.cpp
)
target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeNameResolverService.h
)
