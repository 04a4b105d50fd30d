# The Guard module's screens: their presenters, the open panel and the copy button in C++
# (part of QuorvaneAppCore), the screens as QML under qrc:/zelvix/qml/Guard/.
set(ZELVIX_GUARD_SCREENS_DIR "${CMAKE_CURRENT_LIST_DIR}")
zelvix_app_part(QuorvaneGuardScreensPart GuardScreens)
zelvix_app_part_uses(QuorvaneGuardScreensPart QuorvaneCardsPart QuorvaneClipboardPart)
target_sources(QuorvaneGuardScreensPart PRIVATE
  ${ZELVIX_GUARD_SCREENS_DIR}/DialogPathPicker.h ${ZELVIX_GUARD_SCREENS_DIR}/DialogPathPicker.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPathEntryItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardClipboard.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardClipboard.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardController.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardController.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDashboardScreen.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDashboardScreen.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardScannerScreen.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardScannerScreen.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingsScreen.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingsScreen.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPrivacyScreen.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPrivacyScreen.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardNetworkScreen.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardNetworkScreen.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardSystemScreen.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardSystemScreen.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardAuditRun.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardVaultScreen.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardVaultScreen.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardSettingsScreen.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardSettingsScreen.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardAlertList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardBannerAlertItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDetailRowItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingCardItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardGraphNodeItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardBaselineCardItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardCategoryRowItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardClamAVItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardCountBadgeItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDashboardAlertItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDashboardAlertsItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDiffRowItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardIntegrityItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardIntegrityRowItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardScanCentreItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardScanCentreStatesForeign.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardHeroItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPillItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardBaselineItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDiffReportItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardIntegrityReportItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardScanProgressItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardSessionItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardShieldStatusItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardBrowserExtensionList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDormantReportItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDylibAuditItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardHardeningReportItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardHardwareSpyItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardNetworkIntegrityItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardNetworkSocketList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPrivacyEventList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardProcessNodeList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardProfilesReportItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardQuarantineAuditList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardRansomwareAuditItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardSudoersReportItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardSystemExtensionsItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardTCCPermissionList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardUSBVolumeList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardVaultList.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingItem.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingItem.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFilterChipItem.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardSeverityFiltersForeign.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingGroupRows.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingGroupRows.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingRows.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingRows.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardRecordRows.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardRecordRows.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFilterChipRows.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPathEntryRows.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPillRows.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingsListModel.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardFindingsListModel.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardDashboardPresenter.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardDashboardPresenter.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPresenters.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardPresenters.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardPresentersFindings.cpp
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardControllerFollow.h
  ${ZELVIX_GUARD_SCREENS_DIR}/GuardShieldsListModel.h ${ZELVIX_GUARD_SCREENS_DIR}/GuardShieldsListModel.cpp
)

set(ZELVIX_GUARD_SCREENS_FILES "")
foreach(qml IN ITEMS GuardActionTile.qml GuardBaselineCard.qml GuardCapsuleButton.qml GuardCard.qml
                     GuardDashboardAlerts.qml GuardDashboardView.qml GuardDetailRow.qml GuardFilterChip.qml
                     GuardFindingCard.qml GuardFindingsView.qml GuardHeroCard.qml GuardIntegrityCard.qml
                     GuardMessageDialog.qml GuardMiddleElidedText.qml GuardRadar.qml GuardRootView.qml
                     GuardScanView.qml GuardShieldsCard.qml GuardSubTabSelector.qml GuardThreatGraphView.qml
                     PathPickerDialog.qml SentinelAlertRow.qml)
  set(file "${ZELVIX_GUARD_SCREENS_DIR}/qml/${qml}")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "qml/Guard/${qml}")
  list(APPEND ZELVIX_GUARD_SCREENS_FILES "${file}")
endforeach()
# Every symbol the Guard screens draw.
foreach(symbol IN ITEMS arrow.down.circle.fill arrow.down.doc.fill arrow.triangle.swap bolt.fill bolt.shield.fill
                        building.2 camera.fill checkmark checkmark.circle.fill checkmark.seal.fill
                        checkmark.shield.fill chevron.down chevron.left chevron.right chevron.up
                        clock.arrow.circlepath clock.fill cpu doc.fill doc.on.doc doc.text.fill
                        doc.text.magnifyingglass ellipsis.circle exclamationmark.circle.fill exclamationmark.shield
                        exclamationmark.shield.fill exclamationmark.triangle.fill externaldrive.badge.shield
                        externaldrive.fill folder.badge.gearshape folder.fill gearshape.fill house.fill info.circle
                        internaldrive.fill key.fill link.badge.plus lock.fill lock.shield.fill
                        lock.trianglebadge.exclamationmark.fill magnifyingglass magnifyingglass.circle.fill
                        network.badge.shield.half.filled number number.circle person.badge.shield.checkmark.fill
                        point.3.connected.trianglepath.dotted radar rectangle.3.group rectangle.3.group.fill
                        server.rack shield.checkered shield.lefthalf.filled
                        shield.lefthalf.filled.badge.exclamationmark shield.righthalf.filled shippingbox.fill
                        stop.fill terminal.fill video.badge.waveform.fill xmark xmark.seal.fill)
  set(file "${PROJECT_SOURCE_DIR}/Resources/Icons/symbols/${symbol}.svg")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "symbols/${symbol}.svg")
  list(APPEND ZELVIX_GUARD_SCREENS_FILES "${file}")
endforeach()
zelvix_qml_resources(QuorvaneAppCore "zelvix_guard_screens_qml" FILES ${ZELVIX_GUARD_SCREENS_FILES})
