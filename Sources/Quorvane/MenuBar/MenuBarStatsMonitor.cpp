#include "MenuBarStatsMonitor.h"

#include <QCoreApplication>

namespace zelvix {

MenuBarStatsMonitor& MenuBarStatsMonitor::shared()
{
    static auto* instance = new MenuBarStatsMonitor(QCoreApplication::instance());
    return *instance;
}

MenuBarStatsMonitor::MenuBarStatsMonitor(QObject* parent) : QObject(parent) {}

void MenuBarStatsMonitor::start() {}

void MenuBarStatsMonitor::stop()
{
    m_label.reset();
    emit labelChanged();
}

void MenuBarStatsMonitor::suspend()
{
    m_isSuspended = true;
}

} // namespace zelvix
