import QtQuick
import Zelvix.DesignSystem

// The platform's ultra-thin translucent material. A window here cannot blur what lies behind
// it, so the material is a faint translucent tone under the layers that follow it.
Rectangle {
    color: SystemColors.ultraThinMaterial
}
