#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

namespace zelvix {

class Pasteboard;

/// The finding details' copy button: empties the clipboard, then puts the value on it as
/// plain text, so exactly the value is there. Main thread.
class GuardClipboard : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    /// The desktop's clipboard.
    explicit GuardClipboard(QObject* parent = nullptr);
    /// Another clipboard (tests); it outlives this object.
    explicit GuardClipboard(Pasteboard& pasteboard, QObject* parent = nullptr);

    Q_INVOKABLE void copy(const QString& value);

private:
    Pasteboard* m_pasteboard = nullptr;
};

} // namespace zelvix
