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
        return {pageUrl("CPUDetailView.qml"), LocalizedKey::cardCPU, QStringLiteral("cpu")};
    case DetailPanelKind::memory:
        return {pageUrl("MemoryDetailView.qml"), LocalizedKey::cardMemory, QStringLiteral("memorychip")};
    case DetailPanelKind::disk:
        return {pageUrl("DiskDetailView.qml"), LocalizedKey::cardDisk, QStringLiteral("internaldrive")};
    case DetailPanelKind::battery:
        return {pageUrl("BatteryDetailView.qml"), LocalizedKey::cardBattery, QStringLiteral("battery.100")};
    case DetailPanelKind::network:
        return {pageUrl("NetworkDetailView.qml"), LocalizedKey::networkTitle, QStringLiteral("network")};
    }
    return {};
}

} // namespace zelvix::DetailPanelPages
