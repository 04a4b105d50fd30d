/*
 * Writes a string to a pasteboard this object points to but does not own, the shared system one by
 * default.
 */
#include "GuardClipboard.h"

#include "SystemPasteboard.h"

namespace zelvix {

GuardClipboard::GuardClipboard(QObject* parent) : GuardClipboard(SystemPasteboard::shared(), parent) {}

GuardClipboard::GuardClipboard(Pasteboard& pasteboard, QObject* parent)
    : QObject(parent), m_pasteboard(&pasteboard)
{
}

void GuardClipboard::copy(const QString& value)
{
    m_pasteboard->clearContents();
    m_pasteboard->setString(value);
}

} // namespace zelvix
