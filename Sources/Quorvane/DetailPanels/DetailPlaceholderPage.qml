import QtQuick
import Zelvix
import Zelvix.DesignSystem
import "qrc:/zelvix/designsystem"
import "qrc:/zelvix/qml"

// The page of a detail kind whose own page comes later: the kind's header and the note that it
// comes with a later release.
Column {
    id: root
    /// Not read: the placeholder shows nothing of the dashboard state.
    property QtObject viewModel
    /// The kind's raw value ("cpu"), which names the header.
    property string kind

    readonly property var header: DetailPresenters.pageHeader(kind, Texts.language)

    spacing: 16

    DetailPanelHeader {
        objectName: "placeholderHeader"
        width: root.width
        title: root.header.title
        icon: root.header.icon
        iconTint: DashboardPalette.accent
    }
    GlassInset {
        width: root.width
        cornerRadius: 12
        ComingLaterPlaceholder {
            objectName: "detailPlaceholder"
            title: root.header.title
        }
    }
}
