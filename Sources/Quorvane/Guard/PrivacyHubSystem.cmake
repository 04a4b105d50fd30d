# The Guard privacy hub's system group: the presenters of its audit sections, the mark
# remover of the download quarantine section and their QML (part of QuorvaneAppCore, QML
# under qrc:/zelvix/qml/Guard/ beside the hub's).
set(ZELVIX_PRIVACY_HUB_SYSTEM_DIR "${CMAKE_CURRENT_LIST_DIR}")
zelvix_app_part(QuorvanePrivacyHubSystemPart PrivacyHubSystem)
zelvix_app_part_uses(QuorvanePrivacyHubSystemPart QuorvaneCardsPart QuorvaneGuardScreensPart QuorvanePrivacyHubPart)
target_sources(QuorvanePrivacyHubSystemPart PRIVATE
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubDylibCardItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubDylibCardRows.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubDylibSectionItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubProfileCardItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubProfileCardRows.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubProfilesSectionItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubQuarantineCardItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubQuarantineCardRows.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubRansomwareRowItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubRansomwareSectionItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubRiskPillItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubSudoersRowItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubSudoersSectionItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubSystemExtensionRowItem.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubSystemExtensionRows.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubSystemPresenters.h
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/PrivacyHubSystemPresenters.cpp
  ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/QuarantineMarkRemover.h ${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/QuarantineMarkRemover.cpp
)

set(ZELVIX_PRIVACY_HUB_SYSTEM_FILES "")
foreach(qml IN ITEMS
    ConfigurationProfileCard.qml ConfigurationProfilesSection.qml DylibAuditCard.qml DylibAuditSection.qml
    HubThreatRow.qml QuarantineFileCard.qml QuarantineGatekeeperSection.qml RansomwareEarlyWarningSection.qml
    RiskIndicatorPill.qml SudoersRootSection.qml SystemExtensionRow.qml SystemExtensionsSection.qml)
  set(file "${ZELVIX_PRIVACY_HUB_SYSTEM_DIR}/qml/${qml}")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "qml/Guard/${qml}")
  list(APPEND ZELVIX_PRIVACY_HUB_SYSTEM_FILES "${file}")
endforeach()
# The symbols the system sections draw that the hub's list above does not hold.
foreach(symbol IN ITEMS
    arrow.triangle.2.circlepath arrow.triangle.branch exclamationmark.octagon.fill lock.shield memorychip
    network.badge.shield.half.filled radar shield.lefthalf.filled shield.lefthalf.filled.badge.checkmark
    shippingbox.and.arrow.backward.fill)
  set(file "${PROJECT_SOURCE_DIR}/Resources/Icons/symbols/${symbol}.svg")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "symbols/${symbol}.svg")
  list(APPEND ZELVIX_PRIVACY_HUB_SYSTEM_FILES "${file}")
endforeach()
zelvix_qml_resources(QuorvaneAppCore "zelvix_privacy_hub_system_qml"
                 FILES ${ZELVIX_PRIVACY_HUB_SYSTEM_FILES})
