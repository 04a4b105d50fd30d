#include "PermissionsManager.h"

#include "applife/TCCPermissionsDetector.h"

#include <QGuiApplication>

namespace zelvix {

PermissionsManager& PermissionsManager::shared()
{
    static auto* manager =
        new PermissionsManager([] { return TCCPermissionsDetector::checkFullDiskAccess(); }, QCoreApplication::instance());
    return *manager;
}

PermissionsManager::PermissionsManager(Probe probe, QObject* parent)
    : QObject(parent), m_probe(std::move(probe))
{
    refresh();
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(gui, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive)
                applicationDidBecomeActive();
        });
    }
}

void PermissionsManager::applicationDidBecomeActive()
{
    QMetaObject::invokeMethod(this, &PermissionsManager::refresh, Qt::QueuedConnection);
}

void PermissionsManager::refresh()
{
    const bool granted = m_probe();
    if (granted == m_hasFullDiskAccess)
        return;
    m_hasFullDiskAccess = granted;
    emit hasFullDiskAccessChanged();
}

} // namespace zelvix
