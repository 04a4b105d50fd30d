/*
 * Adapts `QClipboard` to the `Pasteboard` interface: reads ask for the current content each time,
 * writes replace it, and a counter driven by `dataChanged` lets a poller notice new copies.
 */
#include "SystemPasteboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace zelvix {

SystemPasteboard& SystemPasteboard::shared()
{
    static SystemPasteboard pasteboard(QGuiApplication::clipboard());
    return pasteboard;
}

SystemPasteboard::SystemPasteboard(QClipboard* clipboard, QObject* parent)
    : QObject(parent), m_clipboard(clipboard)
{
    // Writes made through this object are counted too, so the application's own text also looks
    // like a new copy to a poller.
    connect(m_clipboard, &QClipboard::dataChanged, this, [this] { ++m_changeCount; });
}

QStringList SystemPasteboard::types() const
{
    const QMimeData* content = m_clipboard->mimeData(QClipboard::Clipboard);
    return content ? content->formats() : QStringList();
}

QByteArray SystemPasteboard::data(const QString& type) const
{
    const QMimeData* content = m_clipboard->mimeData(QClipboard::Clipboard);
    return content ? content->data(type) : QByteArray();
}

std::optional<QString> SystemPasteboard::string() const
{
    const QMimeData* content = m_clipboard->mimeData(QClipboard::Clipboard);
    // Content without text, such as an image alone, gives an absent value rather than an empty
    // string.
    if (!content || !content->hasText())
        return std::nullopt;
    return content->text();
}

void SystemPasteboard::setString(const QString& text)
{
    m_clipboard->setText(text, QClipboard::Clipboard);
}

void SystemPasteboard::clearContents()
{
    m_clipboard->clear(QClipboard::Clipboard);
}

} // namespace zelvix
