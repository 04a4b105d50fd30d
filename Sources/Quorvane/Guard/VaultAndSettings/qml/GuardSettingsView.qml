import QtQuick
import QtQuick.Layouts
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
    property QtObject viewModel: GuardViewModel
    /// The screen's state over the preferences (`GuardSettingsModel`; a test passes its own).
    property QtObject settings: GuardScreenPresenters.newSettingsModel(root)
    readonly property alias contentHeight: flick.contentHeight

    /// Asks for one file or folder to add to the allowlist.
    function chooseWhitelistPath() {
    }

    Flickable {
        id: flick
        objectName: "settingsScroll"
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: blocks.implicitHeight + 12
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: blocks
            x: 2
            width: flick.width - 4
            spacing: 14

            ShieldsSection {
                Layout.fillWidth: true
                viewModel: root.viewModel
                settings: root.settings
            }
            AutoScanSection {
                Layout.fillWidth: true
                settings: root.settings
            }
            ThresholdsSection {
                Layout.fillWidth: true
                settings: root.settings
            }
            NotificationsSection {
                Layout.fillWidth: true
                settings: root.settings
            }
            WhitelistSection {
                Layout.fillWidth: true
                settings: root.settings
                onChooseRequested: root.chooseWhitelistPath()
            }
            QuarantineAgeSection {
                Layout.fillWidth: true
                viewModel: root.viewModel
                settings: root.settings
            }
            EngineInfoSection {
                Layout.fillWidth: true
                settings: root.settings
            }
            HardeningSection {
                Layout.fillWidth: true
                viewModel: root.viewModel
            }
            ReportsSection {
                Layout.fillWidth: true
                viewModel: root.viewModel
            }

            Rectangle {
                objectName: "privacyNote"
                Layout.fillWidth: true
                implicitHeight: note.implicitHeight + 20
                radius: 10
                color: Colors.withAlpha(DashboardPalette.cardFill, DashboardPalette.cardFill.a * 0.5)
                ColumnLayout {
                    id: note
                    x: 10
                    y: 10
                    width: parent.width - 20
                    spacing: 6
                    RowLayout {
                        spacing: 5
                        SymbolIcon {
                            name: "hand.raised.fill"
                            size: 10
                            color: DashboardPalette.accent
                        }
                        Text {
                            Layout.fillWidth: true
                            text: "Gwarancja Prywatności Zelvix"
                            wrapMode: Text.Wrap
                            font.pointSize: LiquidGlassTypography.size(11)
                            font.weight: Font.Bold
                            color: SystemColors.primaryLabel
                        }
                    }
                    Text {
                        Layout.fillWidth: true
                        text: "Wszelkie skanowania persystencji, weryfikacja podpisów cyfrowych i obliczenia skrótów SHA-256 wykonywane są w 100% lokalnie na Twoim komputerze Mac. Żadne dane, ścieżki ani zawartość plików nie opuszczają Twojego urządzenia. Zapytanie VirusTotal inicjujesz wyłącznie Ty, klikając przycisk."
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
