/*
 * Maps each flyout kind to the bundled QML page, title key and header symbol that present it,
 * building the page's address from a bare file name.
 */
#include "details/DetailPanelPages.h"

namespace zelvix::DetailPanelPages {
namespace {

QUrl pageUrl(const char* file)
{
    return QUrl(QStringLiteral("qrc:/zelvix/qml/DetailPanels/") + QLatin1String(file));
}

} // namespace

DetailPanelPage page(DetailPanelKind kind)
{
    switch (kind) {
    case DetailPanelKind::cpu:
        return {pageUrl("CPUDetailView.qml"), "cardCPU"_key, QStringLiteral("cpu")};
    case DetailPanelKind::memory:
        return {pageUrl("MemoryDetailView.qml"), "cardMemory"_key, QStringLiteral("memorychip")};
    case DetailPanelKind::disk:
        return {pageUrl("DiskDetailView.qml"), "cardDisk"_key, QStringLiteral("internaldrive")};
    case DetailPanelKind::battery:
        return {pageUrl("BatteryDetailView.qml"), "cardBattery"_key, QStringLiteral("battery.100")};
    case DetailPanelKind::network:
        return {pageUrl("NetworkDetailView.qml"), "networkTitle"_key, QStringLiteral("network")};
    }
    // Reached only by a value outside the enumeration; the source URL and icon are then empty.
    return {};
}

} // namespace zelvix::DetailPanelPages
