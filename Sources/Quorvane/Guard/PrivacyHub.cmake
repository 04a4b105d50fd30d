# The Guard privacy hub: its navigation, its sections' presenters and the QML of the hub, its
# sections and the widgets the sections share (part of QuorvaneAppCore, QML under
# qrc:/zelvix/qml/Guard/).
set(ZELVIX_PRIVACY_HUB_DIR "${CMAKE_CURRENT_LIST_DIR}")
zelvix_app_part(QuorvanePrivacyHubPart PrivacyHub)
zelvix_app_part_uses(QuorvanePrivacyHubPart QuorvaneCardsPart QuorvaneGuardScreensPart)
target_sources(QuorvanePrivacyHubPart PRIVATE
  ${ZELVIX_PRIVACY_HUB_DIR}/GuardPrivacyNetworkState.h ${ZELVIX_PRIVACY_HUB_DIR}/GuardPrivacyNetworkState.cpp
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyGroupsForeign.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubPresenters.h ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubPresenters.cpp
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubGroupItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubGroupRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubConnectionCardItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubConnectionCardRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubDNSSectionItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubDNSThreatItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubDNSThreatRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubDeviceTileItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubDeviceTileRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubDormantRowItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubDormantRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubEventRowItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubEventRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubExtensionCardItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubExtensionCardRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubExtensionsSectionItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubGrantRowItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubGrantRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubItems.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubNetworkSectionItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubProcessCardItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubProcessCardRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubProcessSectionItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubSeverityItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubSignatureItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubStatItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubTCCSectionItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubUSBCardItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubUSBCardRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubUSBThreatItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubSectionItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubSectionRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubSectionRowItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubSectionBarRows.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubToggleItem.h
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacySectionsForeign.h
)

set(ZELVIX_PRIVACY_HUB_FILES "")
foreach(qml IN ITEMS
    # The hub and its navigation.
    GuardPrivacyNetworkView.qml PrivacyHubQuickMenu.qml PrivacyHubRoundButton.qml PrivacyModulesOverview.qml
    # The privacy group's sections.
    BrowserExtensionCard.qml BrowserExtensionsSection.qml DormantPermissionsCard.qml HardwareSentinelSection.qml
    TCCGrantRow.qml TCCPermissionsSection.qml USBMountSentrySection.qml USBVolumeCard.qml
    # What every section draws alike.
    HubCapsuleText.qml HubCleanCard.qml HubEqualRow.qml HubScanButton.qml HubSectionHeaderCard.qml
    HubSeverityBadge.qml HubSignatureLabel.qml HubStatBadge.qml)
  set(file "${ZELVIX_PRIVACY_HUB_DIR}/qml/${qml}")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "qml/Guard/${qml}")
  list(APPEND ZELVIX_PRIVACY_HUB_FILES "${file}")
endforeach()
# Every symbol the hub and its privacy sections draw (the list may repeat other screens' ones).
foreach(symbol IN ITEMS
    arrow.clockwise calendar checkmark checkmark.seal checkmark.seal.fill checkmark.shield.fill chevron.right
    circle.grid.cross.fill cpu.fill display doc.zipper ellipsis.circle exclamationmark.circle.fill
    exclamationmark.seal exclamationmark.triangle.fill externaldrive.badge.shield externaldrive.fill
    externaldrive.fill.badge.checkmark flame.fill folder.badge.gearshape globe globe.badge.shield.checkmark
    hand.raised.fill hand.tap key.fill keyboard link.badge.plus lock.shield.fill
    lock.trianglebadge.exclamationmark.fill magnifyingglass mic mic.fill moon.zzz.fill network
    person.crop.square puzzlepiece.extension puzzlepiece.extension.fill puzzlepiece.fill safari shield.fill
    square.grid.2x2 square.grid.2x2.fill video video.badge.waveform.fill video.fill)
  set(file "${PROJECT_SOURCE_DIR}/Resources/Icons/symbols/${symbol}.svg")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "symbols/${symbol}.svg")
  list(APPEND ZELVIX_PRIVACY_HUB_FILES "${file}")
endforeach()
zelvix_qml_resources(QuorvaneAppCore "zelvix_privacy_hub_qml" FILES ${ZELVIX_PRIVACY_HUB_FILES})

# The system group's sections (their own file).
include(${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubSystem.cmake)
