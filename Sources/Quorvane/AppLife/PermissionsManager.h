#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace zelvix {

/// Publishes whether the application has Full Disk Access, probed at creation and again
/// each time the application becomes active; only a changed answer is published.
/// Main thread.
class PermissionsManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The permissions manager is made once by the application.")
    Q_PROPERTY(bool hasFullDiskAccess READ hasFullDiskAccess NOTIFY hasFullDiskAccessChanged)

public:
    using Probe = std::function<bool()>;

    /// The process-wide manager, over `TCCPermissionsDetector::checkFullDiskAccess()`.
    static PermissionsManager& shared();

    /// Probes once at once; follows the application's activation when there is a GUI.
    explicit PermissionsManager(Probe probe, QObject* parent = nullptr);

    bool hasFullDiskAccess() const { return m_hasFullDiskAccess; }

public slots:
    /// The application became active: probe again, later on the main thread.
    void applicationDidBecomeActive();

signals:
    void hasFullDiskAccessChanged();

private:
    void refresh();

    Probe m_probe;
    bool m_hasFullDiskAccess = false;
};

} // namespace zelvix
