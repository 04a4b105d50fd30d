import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"

// The detail flyout's root view: the flyout frame (420 pt wide, corner radius 16) around a
// vertical scroll area without indicators, whose column (16 pt inset, 16 pt between items) holds
// the close button at the trailing edge and then the page of `content`'s kind. The page is built
// when the root view is, so every root view starts its page afresh.
FlyoutFrame {
    id: root
    /// What to show and where the close button goes; made by the flyout's window.
    property DetailFlyoutContent detail: null

    objectName: "detailFlyoutRootView"
    cornerRadius: 16
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 32

    Flickable {
        id: scroller
        objectName: "detailScroller"
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        // The content keeps 16 pt from every edge, clear of the rounded corners.
        clip: true

        Column {
            id: column
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 16

            Item {
                width: column.width
                height: 22

                PlainButton {
                    objectName: "closeButton"
                    anchors.right: parent.right
                    width: 22
                    height: 22
                    Accessible.role: Accessible.Button
                    Accessible.name: Texts.text.detailCloseButtonLabel
                    onClicked: if (root.detail) root.detail.close()

                    Rectangle {
                        radius: 11
                        color: Qt.rgba(1, 1, 1, 0.08)
                        SymbolIcon {
                            anchors.centerIn: parent
                            name: "xmark"
                            size: 11
                            color: SystemColors.secondaryLabel
                        }
                    }
                }
            }

            Loader {
                id: page
                objectName: "detailPage"
                width: column.width
                Component.onCompleted: {
                    if (root.detail)
                        setSource(root.detail.pageSource,
                                  { viewModel: root.detail.viewModel, kind: root.detail.kind })
                }
            }
        }
    }
}
