import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The privacy grants the last audit found: the Full Disk Access notice while the audit was
// refused the databases, the dormant grants with their revoke buttons, then one row per grant
// with its signature, suspicion, settings pane and reset. Every button calls the controller,
// which reports through the module's alert and refreshes what this section shows. The
// settings buttons show only where the desktop has a settings program to open.
ColumnLayout {
    id: root
    /// The security controller.
    property GuardController controller
    readonly property privacyHubTccSection section: controller
        ? PrivacyHubPresenters.tccPermissionsSection(controller.privacy.needsFullDiskAccessForTCC,
                                                     controller.privacy.dormantPermissionsReport,
                                                     controller.privacy.tccPermissions)
        : PrivacyHubPresenters.tccPermissionsSection(false, noDormantReport, noPermissions)
    /// What shows without a controller: no audit yet.
    property guardDormantReport noDormantReport
    property guardTccPermissionList noPermissions

    spacing: 10

    Rectangle {
        objectName: "fullDiskAccessNotice"
        visible: root.section.showsFullDiskAccessNotice
        Layout.fillWidth: true
        implicitHeight: notice.implicitHeight + 20
        radius: 11
        color: DashboardPalette.cardFill
        border.width: 1
        border.color: Qt.rgba(DashboardPalette.accent.r, DashboardPalette.accent.g, DashboardPalette.accent.b, 0.4)
        RowLayout {
            id: notice
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10
            SymbolIcon {
                name: "lock.shield.fill"
                size: 16
                color: DashboardPalette.accent
            }
            // A positioner, not a layout: the English notice's wrapping made a nested layout lay
            // the row out again and again.
            Column {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    width: parent.width
                    text: Texts.text.guardFullDiskAccessRequired
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(11)
                    font.weight: Font.Bold
                    color: SystemColors.primaryLabel
                }
                Text {
                    width: parent.width
                    text: Texts.text.guardFullDiskAccessExplanation
                    wrapMode: Text.Wrap
                    font.pointSize: LiquidGlassTypography.size(9.5)
                    color: SystemColors.secondaryLabel
                }
            }
            GuardCapsuleButton {
                objectName: "openFullDiskAccessButton"
                visible: root.controller.canOpenSystemSettings
                text: Texts.text.guardFullDiskAccessOpen
                horizontalPadding: 8
                verticalPadding: 4
                onClicked: root.controller.privacy.openFullDiskAccessSettings()
            }
        }
    }

    DormantPermissionsCard {
        visible: root.section.hasDormantTitle
        title: root.section.dormantTitle
        rows: root.section.dormantRows
        onRevoke: (id) => root.controller.privacy.revokeDormantPermission(id)
    }

    Text {
        objectName: "permissionsTitle"
        text: root.section.title
        font.pointSize: LiquidGlassTypography.size(11)
        font.weight: Font.Bold
        color: SystemColors.primaryLabel
    }

    Column {
        Layout.fillWidth: true
        spacing: root.spacing
        visible: grantRows.count > 0
        Repeater {
            id: grantRows
            model: PrivacyHubGrantRows { records: root.section.rows }
            delegate: TCCGrantRow {
                required property privacyHubGrantRow record
                width: parent ? parent.width : 0
                row: record
                showsSettings: root.controller.canOpenSystemSettings // qmllint disable unqualified
                onOpenSettings: root.controller.privacy.openTCCSettings(record.service) // qmllint disable unqualified
                onReset: root.controller.privacy.resetTCCPermission(record.id) // qmllint disable unqualified
            }
        }
    }

    Text {
        objectName: "permissionsPlaceholder"
        visible: root.section.showsPlaceholder
        Layout.fillWidth: true
        padding: 8
        text: Texts.text.guardPermissionsPlaceholder
        wrapMode: Text.Wrap
        font.pointSize: LiquidGlassTypography.size(10)
        color: SystemColors.secondaryLabel
    }
}
