import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "Tint.js" as Tint

// The first-run screen, 510 pt wide: 560 pt high while choosing (more, up to 720 pt, where the
// language's card needs it: `choosingHeight`), 720 pt while customizing.
// It writes no setting. The host reads and resets `mode` ("choosing" or "customizing") and
// listens to:
//   finished()  the user left the screen (the host's onFinish).
Item {
    id: root
    signal finished()
    property alias mode: welcome.mode
    property alias viewModel: welcome

    implicitWidth: 510
    /// What the choosing page needs to show its header, its card whole and its buttons.
    readonly property int choosingHeight: Math.ceil(header.height + 14 + 4 + sections.height + 4 + footer.height)
    implicitHeight: welcome.customizing ? 720 : Math.min(720, Math.max(560, choosingHeight))
    Behavior on implicitHeight {
        NumberAnimation { duration: LiquidGlass.standardDuration; easing: LiquidGlass.springStandard }
    }

    WelcomeViewModel {
        id: welcome
        onFinished: root.finished()
    }
    Component.onCompleted: welcome.refresh()

    Column {
        id: header
        width: parent.width
        spacing: 10

        Item {
            visible: !welcome.customizing
            width: parent.width
            height: 24 + 60
            Item {
                id: badge
                anchors.horizontalCenter: parent.horizontalCenter
                y: 24
                width: 60
                height: 60
                SoftShadow {
                    target: badgeFace
                    cornerRadius: 30
                    blur: 12
                    offsetY: 4
                    color: Tint.faded(DashboardPalette.accent, 0.35)
                }
                Rectangle {
                    id: badgeFace
                    anchors.fill: parent
                    radius: 30
                    color: SystemColors.ultraThinMaterial
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 30
                    color: Tint.faded(DashboardPalette.accent, 0.28)
                }
                GradientBorder {
                    anchors.fill: parent
                    radius: 30
                    lineWidth: 1
                    stops: [Qt.rgba(1, 1, 1, 0.5), Tint.faded(DashboardPalette.accent, 0.3)]
                }
                SymbolIcon {
                    anchors.centerIn: parent
                    name: "bolt.ring.closed"
                    size: 24
                    color: "white"
                }
            }
        }
        ScreenText {
            objectName: "welcomeTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            topPadding: welcome.customizing ? 20 : 0
            text: Texts.text.welcomeTitle
            points: 17
            font.weight: Font.Bold
            wrapMode: Text.NoWrap
        }
        ScreenText {
            objectName: "welcomeSubtitle"
            visible: !welcome.customizing
            x: 26
            width: parent.width - 52
            horizontalAlignment: Text.AlignHCenter
            text: Texts.text.welcomeSubtitle
            points: 12
            color: SystemColors.secondaryLabel
        }
    }

    Flickable {
        id: scroller
        objectName: "welcomeScroller"
        anchors.top: header.bottom
        anchors.topMargin: 14
        anchors.bottom: footer.top
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: sections.height + 4
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: sections
            x: 22
            y: 4
            width: scroller.width - 44
            spacing: 16

            Column {
                width: parent.width
                spacing: 10
                SectionHeader { title: Texts.text.welcomeScopeTitle }
                GlassCard {
                    objectName: "welcomeScopeCard"
                    // Read before anything else is asked: no part of it waits below the fold.
                    readonly property bool showsWhole: true
                    width: parent.width
                    cornerRadius: 14
                    Item {
                        implicitHeight: scopeRows.height + 28
                        Column {
                            id: scopeRows
                            x: 14
                            y: 14
                            width: parent.width - 28
                            spacing: 9
                            IconTextRow { icon: "waveform.path.ecg"; text: Texts.text.welcomeScopeItem1 }
                            IconTextRow { icon: "trash"; text: Texts.text.welcomeScopeItem2 }
                            IconTextRow { icon: "hand.tap"; text: Texts.text.welcomeScopeItem3 }
                            IconTextRow { icon: "lock.shield"; text: Texts.text.welcomeScopeItem4 }
                        }
                    }
                }
            }

            Column {
                objectName: "permissionsSection"
                visible: welcome.customizing
                width: parent.width
                spacing: 10
                SectionHeader { title: Texts.text.welcomePermissionsTitle }
                Column {
                    width: parent.width
                    spacing: 8
                    PermissionRow {
                        objectName: "notificationsPermission"
                        icon: "bell.badge"
                        title: Texts.text.welcomePermNotifications
                        detail: Texts.text.welcomePermNotificationsDetail
                        permissionState: welcome.notificationState
                        onRequested: welcome.requestNotifications()
                    }
                    PermissionRow {
                        objectName: "automationPermission"
                        visible: welcome.hasPrivacyGrants
                        icon: "gearshape.2"
                        title: Texts.text.welcomePermAutomation
                        detail: Texts.text.welcomePermAutomationDetail
                        permissionState: welcome.automationState
                        onRequested: welcome.requestAutomation()
                    }
                    PermissionRow {
                        objectName: "fullDiskAccessPermission"
                        visible: welcome.hasPrivacyGrants
                        icon: "externaldrive.badge.plus"
                        title: Texts.text.welcomePermFullDiskAccess
                        detail: Texts.text.welcomePermFullDiskAccessDetail
                        permissionState: welcome.diskAccessState
                        onRequested: welcome.openFullDiskAccessSettings()
                    }
                    // Where the system keeps no such grants, the two rows give way to one line.
                    ScreenText {
                        objectName: "privacyGrantsUnavailable"
                        visible: !welcome.hasPrivacyGrants
                        width: parent.width
                        leftPadding: 10
                        rightPadding: 10
                        text: Texts.text.welcomePermAutomation + ", " + Texts.text.welcomePermFullDiskAccess + ": "
                              + Texts.text.notAvailableOnThisSystem
                        points: 10.5
                        color: SystemColors.secondaryLabel
                    }
                }
            }
        }
    }

    Column {
        id: footer
        x: 22
        width: parent.width - 44
        anchors.bottom: parent.bottom
        topPadding: 12
        bottomPadding: 18
        spacing: 8

        PlainButton {
            objectName: "customizeButton"
            visible: !welcome.customizing
            width: parent.width
            onClicked: welcome.customize()
            GlassCard {
                cornerRadius: 12
                Item {
                    implicitHeight: customizeLabel.implicitHeight + 20
                    ScreenText {
                        id: customizeLabel
                        anchors.centerIn: parent
                        text: Texts.text.welcomeCustomize
                        points: 12.5
                        font.weight: Font.DemiBold
                        wrapMode: Text.NoWrap
                    }
                }
            }
        }
        AccentButton {
            objectName: "continueWithEverythingButton"
            visible: !welcome.customizing
            title: Texts.text.welcomeContinueFull
            onClicked: welcome.continueWithEverythingEnabled()
        }
        AccentButton {
            objectName: "continueButton"
            visible: welcome.customizing
            title: Texts.text.welcomeContinueFull
            onClicked: welcome.finish()
        }
        PlainButton {
            objectName: "skipButton"
            visible: welcome.customizing
            anchors.horizontalCenter: parent.horizontalCenter
            onClicked: welcome.finish()
            ScreenText {
                text: Texts.text.welcomeSkipAll
                points: 11.5
                font.weight: Font.Medium
                wrapMode: Text.NoWrap
                color: SystemColors.secondaryLabel
            }
        }
        ScreenText {
            anchors.horizontalCenter: parent.horizontalCenter
            text: Texts.text.welcomeFooterNote
            points: 9.5
            wrapMode: Text.NoWrap
            color: Tint.faded(SystemColors.secondaryLabel, 0.7)
        }
    }
}
