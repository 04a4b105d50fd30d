#pragma once

#include "settings/HelperAccess.h"
#include "helperlink/PrivilegedActionError.h"

#include <QFile>
#include <QFileInfo>
#include <QSemaphore>

#include <atomic>
#include <functional>

namespace zelvix::test {

/// A helper daemon stand-in: "installed" while a marker file exists (and then the package's
/// when told so); installing and removing run a scripted outcome (create or delete the marker, or throw), optionally
/// waiting for the test to release them. Thread-safe.
class ScriptedHelperAccess final : public HelperAccess
{
public:
    explicit ScriptedHelperAccess(QString marker) : m_marker(std::move(marker)) {}

    bool isInstalled() override { return QFileInfo::exists(m_marker); }
    bool isManagedByPackage() override { return managedByPackage; }
    std::optional<Resources> embeddedResources() override { return resources; }
    void install(const Resources&) override
    {
        ++installCalls;
        waitIfHeld();
        if (failure)
            failure();
        QFile file(m_marker);
        file.open(QIODevice::WriteOnly);
    }
    void uninstall() override
    {
        ++uninstallCalls;
        waitIfHeld();
        if (failure)
            failure();
        QFile::remove(m_marker);
    }

    /// Makes the next calls wait until `release()`.
    void hold() { m_held = true; }
    void release()
    {
        m_held = false;
        m_gate.release(100);
    }

    std::optional<Resources> resources = Resources{QStringLiteral("/bundle/Helper/com.zelvix.helper"),
                                                   QStringLiteral("/bundle/Helper/com.zelvix.helper.plist")};
    /// Whether the installed daemon counts as the system package's.
    std::atomic<bool> managedByPackage{false};
    /// Thrown from inside install and uninstall when set.
    std::function<void()> failure;
    std::atomic<int> installCalls{0};
    std::atomic<int> uninstallCalls{0};

private:
    void waitIfHeld()
    {
        if (m_held)
            m_gate.acquire();
    }

    QString m_marker;
    std::atomic<bool> m_held{false};
    QSemaphore m_gate;
};

} // namespace zelvix::test
