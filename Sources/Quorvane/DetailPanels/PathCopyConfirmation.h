#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class DashboardClock;
class Pasteboard;

/// The inspector's "Copy Path": writes the path to the clipboard and reads "Copied!" for two
/// seconds from each press. A later press does not prolong an earlier confirmation, which
/// ends two seconds after the first press. Also reveals the path in the file manager. Main
/// thread.
class PathCopyConfirmation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool copiedPath READ copiedPath NOTIFY copiedPathChanged)

public:
    /// The desktop's clipboard and Qt's timers.
    explicit PathCopyConfirmation(QObject* parent = nullptr);
    /// Another clipboard and clock (tests); both outlive this object.
    PathCopyConfirmation(Pasteboard& pasteboard, DashboardClock& clock, QObject* parent = nullptr);

    bool copiedPath() const { return m_copiedPath; }
    Q_INVOKABLE void copy(const QString& path);
    /// Shows the file selected in the file manager; a path that is gone is handed on as it
    /// is, and nothing is reported either way.
    Q_INVOKABLE void reveal(const QString& path);

    /// How long the confirmation stays.
    static constexpr int confirmationMilliseconds = 2000;

signals:
    void copiedPathChanged();

private:
    void setCopiedPath(bool copied);

    Pasteboard* m_pasteboard = nullptr;
    DashboardClock* m_clock = nullptr;
    bool m_copiedPath = false;
};

} // namespace zelvix
