# The Guard privacy hub: its navigation, its sections' presenters and the QML of the hub, its
# sections and the widgets the sections share (part of QuorvaneAppCore, QML under
# qrc:/zelvix/qml/Guard/).
set(ZELVIX_PRIVACY_HUB_DIR "${CMAKE_CURRENT_LIST_DIR}")
target_sources(QuorvaneAppCore PRIVATE
  ${ZELVIX_PRIVACY_HUB_DIR}/GuardPrivacyNetworkState.h ${ZELVIX_PRIVACY_HUB_DIR}/GuardPrivacyNetworkState.cpp
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyGroup.h ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyGroup.cpp
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubNavigation.h ${ZELVIX_PRIVACY_HUB_DIR}/PrivacyHubNavigation.cpp
  ${ZELVIX_PRIVACY_HUB_DIR}/PrivacySection.h ${ZELVIX_PRIVACY_HUB_DIR}/PrivacySection.cpp
)
