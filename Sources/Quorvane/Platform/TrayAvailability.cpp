#include "TrayAvailability.h"

#include "desktop/StatusNotifierHostPresence.h"
#include "XEmbedTrayPresence.h"

#include <QDBusConnection>
#include <QGuiApplication>

namespace zelvix {

TrayAvailability::TrayAvailability(QObject* parent)
    : QObject(parent),
      m_statusNotifierHost(new StatusNotifierHostPresence(QDBusConnection::sessionBus(), this))
{
    connect(m_statusNotifierHost, &StatusNotifierHostPresence::presentChanged, this, &TrayAvailability::reconsider);
    // Qt draws into an XEmbed tray only on X11.
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        m_xembedTray = new XEmbedTrayPresence(this);
        connect(m_xembedTray, &XEmbedTrayPresence::presentChanged, this, &TrayAvailability::reconsider);
    }
    m_available = isAvailable();
}

bool TrayAvailability::isAvailable() const
{
    const bool host = m_statusNotifierHost->isPresent();
    const bool xembed = m_xembedTray && m_xembedTray->isPresent();
    switch (m_kind) {
    case Kind::statusNotifierItem:
        return host;
    case Kind::xembed:
        return xembed;
    case Kind::either:
        break;
    }
    return host || xembed;
}

void TrayAvailability::settleOnPresentKind()
{
    if (m_kind != Kind::either)
        return;
    m_kind = m_statusNotifierHost->isPresent() ? Kind::statusNotifierItem : Kind::xembed;
    m_available = isAvailable();
}

void TrayAvailability::reconsider()
{
    if (isAvailable() == m_available)
        return;
    m_available = isAvailable();
    emit availableChanged();
}

} // namespace zelvix
