# The helper link's platform facilities: local packet sockets with kernel credentials,
# process handles and facts, trusted-file checks and socket activation.
target_sources(QuorvanePlatform PRIVATE
  ExecutableMapping.h
  FileIdentity.h
  PacketSocket.h linux/PacketSocket.cpp
  PeerCredentials.h
  ProcessHandle.h linux/ProcessHandle.cpp
  ProcessInspector.h
  linux/ProcfsProcessInspector.h linux/ProcfsProcessInspector.cpp
  SecurePath.h linux/SecurePath.cpp
  SocketActivation.h linux/SocketActivation.cpp
  SystemErrorText.h linux/SystemErrorText.cpp
)
target_link_libraries(QuorvanePlatform PRIVATE PkgConfig::SYSTEMD)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeProcessInspector.h fake/FakeProcessInspector.cpp
)
