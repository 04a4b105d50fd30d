#pragma once

#include <QList>
#include <QObject>
#include <QStringList>

namespace zelvix::test {

/// The desktop file manager's reveal interface (`org.freedesktop.FileManager1`), recording
/// what it was asked to show. Export it on a private bus with `ExportAllSlots`.
class FakeFileManager : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public slots:
    void ShowItems(const QStringList& uris, const QString& /*startupId*/) { shown.append(uris); }
};

} // namespace zelvix::test
