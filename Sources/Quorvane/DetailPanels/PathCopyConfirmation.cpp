#include "PathCopyConfirmation.h"

#include "dashboard/DashboardClock.h"
#include "FileRevealer.h"
#include "SystemPasteboard.h"

namespace zelvix {

PathCopyConfirmation::PathCopyConfirmation(QObject* parent)
    : PathCopyConfirmation(SystemPasteboard::shared(), DashboardClock::system(), parent)
{
}

PathCopyConfirmation::PathCopyConfirmation(Pasteboard& pasteboard, DashboardClock& clock, QObject* parent)
    : QObject(parent), m_pasteboard(&pasteboard), m_clock(&clock)
{
}

void PathCopyConfirmation::copy(const QString& path)
{
    m_pasteboard->clearContents();
    m_pasteboard->setString(path);
    setCopiedPath(true);
    m_clock->singleShot(std::chrono::milliseconds(confirmationMilliseconds), this,
                        [this] { setCopiedPath(false); });
}

void PathCopyConfirmation::reveal(const QString& path)
{
    platform::FileRevealer::system().reveal(path);
}

void PathCopyConfirmation::setCopiedPath(bool copied)
{
    if (m_copiedPath == copied)
        return;
    m_copiedPath = copied;
    emit copiedPathChanged();
}

} // namespace zelvix
