import QtQuick
import QtQuick.Layouts
import "qrc:/zelvix/designsystem"

// Two cards of one slot and a card of another, as the uninstaller and the menu-bar window
// would show them together.
ColumnLayout {
    width: 360
    PellumoPromoView { objectName: "uninstallerCard"; slot: "apps" }
    PellumoPromoView { objectName: "appsTabCard"; slot: "apps"; subtitleKey: "pellumoSubtitlePhotos" }
    PellumoPromoView { objectName: "duplicatesCard"; slot: "duplicates" }
}
