#include "PointerMotion.h"

#include <QCoreApplication>
#include <QEvent>

namespace zelvix {

PointerMotion::PointerMotion(QObject* parent) : QObject(parent)
{
    m_rest.setSingleShot(true);
    m_rest.setInterval(restMilliseconds);
    connect(&m_rest, &QTimer::timeout, this, [this] { setMoving(false); });
    QCoreApplication::instance()->installEventFilter(this);
}

PointerMotion::~PointerMotion()
{
    if (auto* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool PointerMotion::eventFilter(QObject* watched, QEvent* event)
{
    // What the windows receive from the platform; the windows hand the same motion on to
    // their items, which need not be counted again.
    if (watched->isWindowType()) {
        switch (event->type()) {
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::TabletMove:
            setMoving(true);
            m_rest.start();
            break;
        default:
            break;
        }
    }
    return false;
}

void PointerMotion::setMoving(bool moving)
{
    if (m_moving == moving)
        return;
    m_moving = moving;
    emit movingChanged();
}

} // namespace zelvix
