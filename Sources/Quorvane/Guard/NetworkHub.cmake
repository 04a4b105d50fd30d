# The Guard privacy hub's network group (DNS and hosts integrity, network connections with the
# blocker of hosts and addresses) and its process tree: the presenters, the blocker and their
# QML (part of QuorvaneAppCore, QML under qrc:/zelvix/qml/Guard/).
set(ZELVIX_NETWORK_HUB_DIR "${CMAKE_CURRENT_LIST_DIR}")
zelvix_app_part(QuorvaneNetworkHubPart NetworkHub)
target_sources(QuorvaneNetworkHubPart PRIVATE
  ${ZELVIX_NETWORK_HUB_DIR}/BlockedHostsState.h ${ZELVIX_NETWORK_HUB_DIR}/BlockedHostsState.cpp
)

set(ZELVIX_NETWORK_HUB_FILES "")
foreach(qml IN ITEMS
    DNSIntegritySection.qml
    NetworkBlockSectionView.qml NetworkConnectionCard.qml BlockedHostsSection.qml
    ProcessTreeSectionView.qml ProcessCard.qml HubIconButton.qml)
  set(file "${ZELVIX_NETWORK_HUB_DIR}/qml/${qml}")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "qml/Guard/${qml}")
  list(APPEND ZELVIX_NETWORK_HUB_FILES "${file}")
endforeach()
# Every symbol these sections draw (the list may repeat other screens' ones).
foreach(symbol IN ITEMS
    app.dashed app.fill arrow.clockwise arrow.right arrow.triangle.2.circlepath arrow.up.left.circle
    checkmark.circle.fill checkmark.seal checkmark.shield.fill chevron.down chevron.up cpu ear.fill
    exclamationmark.circle.fill exclamationmark.octagon.fill exclamationmark.seal exclamationmark.triangle
    exclamationmark.triangle.fill globe.badge.shield.checkmark hand.raised.fill link link.badge.plus
    magnifyingglass memorychip network network.slash plus server.rack xmark.circle.fill)
  set(file "${PROJECT_SOURCE_DIR}/Resources/Icons/symbols/${symbol}.svg")
  set_source_files_properties("${file}" PROPERTIES QT_RESOURCE_ALIAS "symbols/${symbol}.svg")
  list(APPEND ZELVIX_NETWORK_HUB_FILES "${file}")
endforeach()
zelvix_qml_resources(QuorvaneAppCore "zelvix_network_hub_qml" FILES ${ZELVIX_NETWORK_HUB_FILES})
