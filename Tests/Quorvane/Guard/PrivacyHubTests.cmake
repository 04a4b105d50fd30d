# The privacy hub: its navigation and presenters by tables, and its screens offscreen over a
# small fake controller.
find_package(Qt6 6.4 REQUIRED COMPONENTS Test)
zelvix_add_test(PrivacyHubTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GuardRecordRowsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubNavigationTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubRecordBuilders.h
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubSectionsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubSystemRecordBuilders.h
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubSystemRecordsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubSystemSectionsTest.cpp
  LIBRARIES QuorvaneAppCore Qt6::Test)

zelvix_add_test(PrivacyHubScreenTests GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubRecordBuilders.h
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubScreenFixture.h
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubScreenTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubSystemRecordBuilders.h
    ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubSystemScreenTest.cpp
  LIBRARIES QuorvaneAppCore QuorvaneScreenSamples Qt6::Test)
target_include_directories(PrivacyHubScreenTests PRIVATE ${PROJECT_SOURCE_DIR}/Tests/Quorvane/WindowActions)
target_compile_definitions(PrivacyHubScreenTests PRIVATE ZELVIX_GUARD_TEST_QML="${CMAKE_CURRENT_LIST_DIR}/qml")

# The hub over the real controller and engine on a fixture home, in a program of its own: the
# home folder and the session bus must be set before anything reads them.
zelvix_add_test(PrivacyHubHostTests GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubHostTest.cpp
  LIBRARIES QuorvaneAppCore Qt6::Test Qt6::DBus SQLite::SQLite3)
target_include_directories(PrivacyHubHostTests PRIVATE ${PROJECT_SOURCE_DIR}/Tests/Quorvane/WindowActions)
target_compile_definitions(PrivacyHubHostTests PRIVATE ZELVIX_GUARD_TEST_QML="${CMAKE_CURRENT_LIST_DIR}/qml")

# The system sections over the real controller and engine, fixture trees for the sudo rules,
# the extensions and the downloads, in a program of its own: the home folder must be set
# before the engine's shared auditors first read it.
zelvix_add_test(PrivacyHubSystemHostTests GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/PrivacyHubSystemHostTest.cpp
  LIBRARIES QuorvaneAppCore Qt6::Test)
target_include_directories(PrivacyHubSystemHostTests PRIVATE ${PROJECT_SOURCE_DIR}/Tests/Quorvane/WindowActions)
target_compile_definitions(PrivacyHubSystemHostTests PRIVATE ZELVIX_GUARD_TEST_QML="${CMAKE_CURRENT_LIST_DIR}/qml")
