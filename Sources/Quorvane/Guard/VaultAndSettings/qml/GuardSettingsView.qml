import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/designsystem/Colors.js" as Colors

// The Guard settings sub-tab: one scroll of the shields, the automatic-scan schedule, the
// detection thresholds, the notifications, the allowlist, the quarantine age, the detection
// engines, the hardening audit, the reports and the privacy note. The screen's own state is a
// copy of the Guard preferences taken when it is made, and every change is stored at once;
// the shields, the audit and the vault's count are the controller's.
Item {
    id: root
    /// The Guard controller (a test passes one of its own).
    property GuardController viewModel: GuardViewModel
    /// The screen's state over the preferences (`GuardSettingsModel`; a test passes its own).
    property GuardSettingsModel settings: GuardScreenPresenters.newSettingsModel(root)
    /// The open panel the allowlist's chooser asks (the root passes the one it shows).
    property DialogPathPicker picker: DialogPathPicker
    readonly property alias contentHeight: flick.contentHeight

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: blocks.height + 12
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: blocks
            x: 2
            width: flick.width - 4
            spacing: 14
            // Every block spans the scroll.
            function fitChildren() {
                for (let i = 0; i < children.length; ++i)
                    children[i].width = Qt.binding(() => blocks.width)
            }
            onChildrenChanged: fitChildren()
            Component.onCompleted: fitChildren()

            ShieldsSection {
                viewModel: root.viewModel
                settings: root.settings
            }
            AutoScanSection {
                settings: root.settings
            }
            ThresholdsSection {
                settings: root.settings
            }
            NotificationsSection {
                settings: root.settings
            }
            WhitelistSection {
                settings: root.settings
                picker: root.picker
            }
            QuarantineAgeSection {
                viewModel: root.viewModel
                settings: root.settings
            }
            EngineInfoSection {
                settings: root.settings
            }
            HardeningSection {
                viewModel: root.viewModel
            }
            ReportsSection {
                viewModel: root.viewModel
            }

            Rectangle {
                objectName: "privacyNote"
                height: note.implicitHeight + 20
                radius: 10
                color: Colors.withAlpha(DashboardPalette.cardFill, DashboardPalette.cardFill.a * 0.5)
                Column {
                    id: note
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 6
                    GuardSymbolTitle {
                        width: parent.width
                        icon: "hand.raised.fill"
                        title: Texts.text.guardSettingsPrivacyTitle
                        points: 11
                    }
                    Text {
                        width: parent.width
                        text: Texts.text.guardSettingsPrivacyNote
                        wrapMode: Text.Wrap
                        lineHeight: 1.15
                        font.pointSize: LiquidGlassTypography.size(9.5)
                        color: SystemColors.secondaryLabel
                    }
                }
            }
        }
    }
}
