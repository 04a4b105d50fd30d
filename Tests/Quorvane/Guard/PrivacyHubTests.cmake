# The privacy hub: its navigation and presenters by tables, and its screens offscreen over a
# small fake controller.
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
zelvix_add_test(PrivacyHubTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubNavigationTest.cpp
  LIBRARIES QuorvaneAppCore Qt6::Test)
