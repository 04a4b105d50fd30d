#pragma once

#include "clipboard/Pasteboard.h"

#include <QObject>

class QClipboard;

namespace zelvix {

/// The desktop's clipboard (the X11 CLIPBOARD selection) through `QClipboard`.
/// The desktop keeps no change count, so this object counts every change Qt reports,
/// from its creation on. Main thread only.
class SystemPasteboard : public QObject, public Pasteboard
{
    Q_OBJECT

public:
    /// The application's clipboard; created on first use, after the application object.
    static SystemPasteboard& shared();

    explicit SystemPasteboard(QClipboard* clipboard, QObject* parent = nullptr);

    qint64 changeCount() const override { return m_changeCount; }
    QStringList types() const override;
    QByteArray data(const QString& type) const override;
    std::optional<QString> string() const override;
    void setString(const QString& text) override;
    void clearContents() override;

private:
    QClipboard* m_clipboard;
    qint64 m_changeCount = 0;
};

} // namespace zelvix
