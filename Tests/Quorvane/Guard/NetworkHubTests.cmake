# The privacy hub's network group and process tree: the blocker and the presenters by tables,
# and the sections offscreen over the sample controller and over the real controller.
zelvix_add_test(NetworkHubTests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HostBlockerTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NetworkHubPresentersTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/NetworkHubRecordBuilders.h
  LIBRARIES QuorvaneAppCore Qt6::Test)
# The blocker's changes run the bundle's daemon once, in its test mode.
target_compile_definitions(NetworkHubTests PRIVATE
  ZELVIX_HELPER_DAEMON="${ZELVIX_BUNDLE_DIR}/Resources/Helper/com.zelvix.helper")
add_dependencies(NetworkHubTests QuorvaneHelper)

zelvix_add_test(NetworkHubScreenTests GUI
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/HubScreenSteps.h
    ${CMAKE_CURRENT_LIST_DIR}/NetworkHubRecordBuilders.h
    ${CMAKE_CURRENT_LIST_DIR}/NetworkHubScreenTest.cpp
  LIBRARIES QuorvaneAppCore QuorvaneScreenSamples Qt6::Test)
target_include_directories(NetworkHubScreenTests PRIVATE ${PROJECT_SOURCE_DIR}/Tests/Quorvane/WindowActions)
target_compile_definitions(NetworkHubScreenTests PRIVATE ZELVIX_GUARD_TEST_QML="${CMAKE_CURRENT_LIST_DIR}/qml"
  ZELVIX_HELPER_DAEMON="${ZELVIX_BUNDLE_DIR}/Resources/Helper/com.zelvix.helper")

# The process tree over the real controller and engine, in a program of its own: the home
# folder must be set before anything reads it.
zelvix_add_test(ProcessTreeHostTests GUI
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/HubScreenSteps.h ${CMAKE_CURRENT_LIST_DIR}/ProcessTreeHostTest.cpp
  LIBRARIES QuorvaneAppCore Qt6::Test)
target_include_directories(ProcessTreeHostTests PRIVATE ${PROJECT_SOURCE_DIR}/Tests/Quorvane/WindowActions)
target_compile_definitions(ProcessTreeHostTests PRIVATE ZELVIX_GUARD_TEST_QML="${CMAKE_CURRENT_LIST_DIR}/qml")
