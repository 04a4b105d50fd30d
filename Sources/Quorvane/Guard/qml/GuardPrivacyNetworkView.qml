import QtQuick
import QtQuick.Layouts
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml"
import "qrc:/zelvix/qml/Tools"

// The security module's privacy, network and system hub: the three group tabs, the quick menu,
// the overview toggle and the refresh button; the bar of the chosen group's sections; then,
// scrolling, the chosen section or the modules overview. The root makes a new hub for every
// visit, so its navigation (`GuardPrivacyNetworkState`) starts on "Sprzęt AV"; on coming into
// view it asks the controller for both broad refreshes, which is all the hub itself asks of it.
// The sections read and call the controller.
Item {
    id: root
    /// The security controller (`GuardViewModel` in the application).
    property GuardController controller
    /// The navigation state, for the sections and for tests.
    readonly property alias hub: navigation
    /// Where the network section's blocker runs (a `HostBlockerConfiguration`, for tests and
    /// screenshots); none means this machine.
    property HostBlockerConfiguration hostBlockerConfiguration: null

    implicitWidth: 486
    // As tall as everything it holds; a host that gives it less height scrolls the content.
    implicitHeight: column.implicitHeight

    GuardPrivacyNetworkState {
        id: navigation
        objectName: "privacyHubState"
    }

    function refreshAll() {
        if (!root.controller)
            return
        root.controller.privacy.refreshPrivacyHub()
    }

    Component.onCompleted: {
        refreshAll()
        navigation.syncGroupWithSection()
    }

    ColumnLayout {
        id: column
        anchors.fill: parent
        spacing: 8

        RowLayout {
            Layout.fillWidth: true
            spacing: 5
            HubEqualRow {
                id: groupTabs
                Layout.fillWidth: true
                spacing: 5
                itemCount: groupTabRepeater.count
                Repeater {
                    id: groupTabRepeater
                    model: PrivacyHubGroupRows { records: navigation.groupTabs }
                    delegate: CategoryChip {
                        required property privacyHubGroup record
                        required property int index
                        objectName: "groupTab_" + record.name
                        width: groupTabs.itemWidth(index) // qmllint disable unqualified
                        title: record.title
                        symbol: record.icon
                        count: String(record.count)
                        selected: record.selected
                        selectedBorderOpacity: 0.6
                        idleBorderOpacity: 0.07
                        onClicked: navigation.chooseGroup(record.group) // qmllint disable unqualified
                    }
                }
            }
            PrivacyHubQuickMenu {
                hub: navigation
            }
            PrivacyHubRoundButton {
                objectName: "moduleHubToggle"
                symbol: navigation.moduleHubToggle.icon
                on: navigation.moduleHubToggle.on
                helpText: navigation.moduleHubToggle.helpText
                onClicked: navigation.toggleModuleHub()
            }
            PrivacyHubRoundButton {
                objectName: "refreshButton"
                symbol: "arrow.clockwise"
                helpText: Texts.text.guardPrivacyRefreshHelp
                onClicked: root.refreshAll()
            }
        }

        Column {
            objectName: "subSectionBar"
            Layout.fillWidth: true
            visible: !navigation.showModuleHub
            spacing: 5
            Repeater {
                model: PrivacyHubSectionBarRows { records: navigation.subSectionRows }
                delegate: HubEqualRow {
                    id: barRow
                    required property privacyHubSectionRow record
                    width: parent ? parent.width : 0
                    spacing: 5
                    itemCount: barChips.count
                    Repeater {
                        id: barChips
                        model: PrivacyHubSectionRows { records: barRow.record.sections }
                        delegate: CategoryChip {
                            required property privacyHubSection record
                            required property int index
                            objectName: "subSection_" + record.name
                            width: barRow.itemWidth(index) // qmllint disable unqualified
                            title: record.shortTitle
                            symbol: record.icon
                            selected: record.selected
                            symbolSize: 9
                            textSize: 9.5
                            verticalPadding: 4
                            selectedBorderOpacity: 0.6
                            idleBorderOpacity: 0.07
                            onClicked: navigation.chooseSubSection(record.section) // qmllint disable unqualified
                        }
                    }
                }
            }
        }

        Flickable {
            id: scroller
            objectName: "hubContent"
            Layout.fillWidth: true
            Layout.fillHeight: true
            implicitHeight: contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: content.implicitHeight + 12

            Loader {
                id: content
                objectName: "hubSection"
                width: scroller.width
                sourceComponent: navigation.showModuleHub ? overview : root.sectionComponent(navigation.selectedSection)
                // Every navigation change springs: the new content fades in from the top.
                onLoaded: {
                    scroller.contentY = 0
                    fadeIn.restart()
                }
                NumberAnimation {
                    id: fadeIn
                    target: content.item
                    property: "opacity"
                    from: 0
                    to: 1
                    duration: LiquidGlass.snappyDuration
                    easing: LiquidGlass.springSnappy
                }
            }
        }
    }

    // The view of each of the thirteen sections (a `PrivacySections.PrivacySection`).
    function sectionComponent(section) {
        // A section whose Mac place this system lacks says so once, with nothing to run.
        if (!PrivacyHubSystemPresenters.isSectionAvailable(section))
            return unavailableSection
        switch (section) {
        case PrivacySections.PrivacySection.hardware:
            return hardwareSection
        case PrivacySections.PrivacySection.permissions:
            return permissionsSection
        case PrivacySections.PrivacySection.browserExtensions:
            return browserExtensionsSection
        case PrivacySections.PrivacySection.usbMountSentry:
            return usbSection
        case PrivacySections.PrivacySection.ransomwareEarlyWarning:
            return ransomwareSection
        case PrivacySections.PrivacySection.quarantineGatekeeper:
            return quarantineSection
        case PrivacySections.PrivacySection.systemExtensions:
            return systemExtensionsSection
        case PrivacySections.PrivacySection.sudoersRoot:
            return sudoersSection
        case PrivacySections.PrivacySection.profiles:
            return profilesSection
        case PrivacySections.PrivacySection.dylibAudit:
            return dylibSection
        case PrivacySections.PrivacySection.network:
            return networkSection
        case PrivacySections.PrivacySection.dnsIntegrity:
            return dnsSection
        case PrivacySections.PrivacySection.processTree:
            return processTreeSection
        default:
            return null
        }
    }

    Component {
        id: overview
        PrivacyModulesOverview {
            objectName: "modulesOverview"
            hub: navigation // qmllint disable unqualified
        }
    }
    Component {
        id: unavailableSection
        Text {
            objectName: "sectionUnavailable"
            text: Texts.text.notAvailableOnThisSystem
            wrapMode: Text.Wrap
            // The other sections' cards keep their text off the hub's edge; the bare note does the same.
            leftPadding: 6
            rightPadding: 6
            topPadding: 4
            font.pointSize: LiquidGlassTypography.size(11)
            color: SystemColors.secondaryLabel
        }
    }
    Component {
        id: hardwareSection
        HardwareSentinelSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: permissionsSection
        TCCPermissionsSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: browserExtensionsSection
        BrowserExtensionsSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: usbSection
        USBMountSentrySection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    // The two cards are views of their own, made anew each time their section shows.
    Component {
        id: networkSection
        NetworkBlockSectionView {
            controller: root.controller // qmllint disable unqualified
            hostBlockerConfiguration: root.hostBlockerConfiguration // qmllint disable unqualified
        }
    }
    Component {
        id: dnsSection
        DNSIntegritySection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: processTreeSection
        ProcessTreeSectionView {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: ransomwareSection
        RansomwareEarlyWarningSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: quarantineSection
        QuarantineGatekeeperSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: systemExtensionsSection
        SystemExtensionsSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: sudoersSection
        SudoersRootSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: profilesSection
        ConfigurationProfilesSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
    Component {
        id: dylibSection
        DylibAuditSection {
            controller: root.controller // qmllint disable unqualified
        }
    }
}
