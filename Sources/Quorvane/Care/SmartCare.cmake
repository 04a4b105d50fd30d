# Smart care: the one-click scan of three pillars, the care run and the dashboard card's
# presenter and state in C++ (part of QuorvaneAppCore), its view as QML under
# qrc:/zelvix/qml/Care/.
set(ZELVIX_SMART_CARE_DIR "${CMAKE_CURRENT_LIST_DIR}")
zelvix_app_part(QuorvaneSmartCarePart SmartCare)
zelvix_app_part_uses(QuorvaneSmartCarePart QuorvaneCardsPart QuorvaneDashboardPart)
target_sources(QuorvaneSmartCarePart PRIVATE
  ${ZELVIX_SMART_CARE_DIR}/SmartCareActionsForeign.h
  ${ZELVIX_SMART_CARE_DIR}/SmartCareBadgeItem.h
  ${ZELVIX_SMART_CARE_DIR}/SmartCareCardModel.h ${ZELVIX_SMART_CARE_DIR}/SmartCareCardModel.cpp
  ${ZELVIX_SMART_CARE_DIR}/SmartCarePillars.h ${ZELVIX_SMART_CARE_DIR}/SmartCarePillars.cpp
  ${ZELVIX_SMART_CARE_DIR}/SmartCarePresenter.h ${ZELVIX_SMART_CARE_DIR}/SmartCarePresenter.cpp
  ${ZELVIX_SMART_CARE_DIR}/SmartCareRun.h ${ZELVIX_SMART_CARE_DIR}/SmartCareRun.cpp
  ${ZELVIX_SMART_CARE_DIR}/SmartCareScanner.h ${ZELVIX_SMART_CARE_DIR}/SmartCareScanner.cpp
  ${ZELVIX_SMART_CARE_DIR}/SmartCareServices.h ${ZELVIX_SMART_CARE_DIR}/SmartCareServicesHost.cpp
)
target_include_directories(QuorvaneAppCore PUBLIC ${ZELVIX_SMART_CARE_DIR})

set(ZELVIX_SMART_CARE_FILES "")
foreach(qml IN ITEMS SmartCareActionButton.qml SmartCareBadge.qml SmartCarePillarCard.qml SmartCareView.qml)
  set(file "${ZELVIX_SMART_CARE_DIR}/qml/${qml}")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "qml/Care/${qml}")
  list(APPEND ZELVIX_SMART_CARE_FILES "${file}")
endforeach()
foreach(symbol IN ITEMS bolt.horizontal.fill bubble.left.and.bubble.right checkmark.circle.fill
                        checkmark.seal.fill chevron.down chevron.up doc.text.magnifyingglass
                        exclamationmark.triangle externaldrive memorychip shield.checkerboard sparkles
                        trash wand.and.stars)
  set(file "${PROJECT_SOURCE_DIR}/Resources/Icons/symbols/${symbol}.svg")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "symbols/${symbol}.svg")
  list(APPEND ZELVIX_SMART_CARE_FILES "${file}")
endforeach()
zelvix_qml_resources(QuorvaneAppCore "zelvix_smart_care_qml" FILES ${ZELVIX_SMART_CARE_FILES})
