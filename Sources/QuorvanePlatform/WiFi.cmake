# The Wi-Fi link: nl80211 through libnl-genl-3 for the radio, NetworkManager over D-Bus for
# the access point's security.
pkg_check_modules(LIBNL_GENL REQUIRED IMPORTED_TARGET GLOBAL libnl-genl-3.0)

target_sources(QuorvanePlatform PRIVATE
  WiFiInterfaceReader.h
  linux/NetworkManagerWiFi.h linux/NetworkManagerWiFi.cpp
  linux/Nl80211Replies.h linux/Nl80211Replies.cpp
  linux/Nl80211WiFiInterfaceReader.h linux/Nl80211WiFiInterfaceReader.cpp
)
target_link_libraries(QuorvanePlatform PRIVATE PkgConfig::LIBNL_GENL)

target_sources(QuorvanePlatformFakes PRIVATE
  fake/FakeWiFiInterfaceReader.h
)
