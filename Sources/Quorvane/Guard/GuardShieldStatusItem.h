/*
 * Wraps a shield status and one extra flag in a value type whose getters forward to the wrapped
 * record, so QML reads single flags while C++ takes the whole record back through one accessor.
 * The partial-watch flag is stored beside the record, not in it. There are no setters, so a
 * changed status means a new item.
 */
#pragma once

#include "GuardShieldStatus.h"

#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The controller's shields as QML holds them: the record itself with each flag readable by
/// its field's name, and whether the ransomware watch covers only part of the user's files.
class GuardShieldStatusItem
{
    // A gadget has no signals, hence no NOTIFY on these properties; bindings refresh when the
    // property that holds the item announces a change.
    Q_GADGET
    QML_VALUE_TYPE(guardShieldStatus)
    Q_PROPERTY(bool isPersistenceSentinelActive READ isPersistenceSentinelActive)
    Q_PROPERTY(bool isDownloadsWatcherActive READ isDownloadsWatcherActive)
    Q_PROPERTY(bool isClamAVSocketConnected READ isClamAVSocketConnected)
    Q_PROPERTY(bool isPrivacySentinelActive READ isPrivacySentinelActive)
    Q_PROPERTY(bool isNetworkMonitorActive READ isNetworkMonitorActive)
    Q_PROPERTY(bool isRansomwareSentinelActive READ isRansomwareSentinelActive)
    Q_PROPERTY(bool isUSBSentryActive READ isUSBSentryActive)
    Q_PROPERTY(bool isQuarantineAuditorActive READ isQuarantineAuditorActive)
    Q_PROPERTY(bool isRansomwareWatchPartial READ isRansomwareWatchPartial)
    Q_PROPERTY(int activeThreatsCount READ activeThreatsCount)

public:
    GuardShieldStatusItem() = default;
    // Being explicit stops a bare status from converting silently into an item, which would set
    // the partial flag to false unnoticed.
    explicit GuardShieldStatusItem(GuardShieldStatus status, bool ransomwareWatchPartial = false)
        : m_status(std::move(status)), m_ransomwareWatchPartial(ransomwareWatchPartial)
    {
    }

    // Returns a reference into this item, so the item must outlive its use; a caller that receives
    // an item by value should keep it in a local first.
    const GuardShieldStatus& record() const { return m_status; }
    bool isPersistenceSentinelActive() const { return m_status.isPersistenceSentinelActive; }
    bool isDownloadsWatcherActive() const { return m_status.isDownloadsWatcherActive; }
    bool isClamAVSocketConnected() const { return m_status.isClamAVSocketConnected; }
    bool isPrivacySentinelActive() const { return m_status.isPrivacySentinelActive; }
    bool isNetworkMonitorActive() const { return m_status.isNetworkMonitorActive; }
    bool isRansomwareSentinelActive() const { return m_status.isRansomwareSentinelActive; }
    bool isUSBSentryActive() const { return m_status.isUSBSentryActive; }
    bool isQuarantineAuditorActive() const { return m_status.isQuarantineAuditorActive; }
    bool isRansomwareWatchPartial() const { return m_ransomwareWatchPartial; }
    int activeThreatsCount() const { return int(m_status.activeThreatsCount); }

    // Compares the record and the partial flag, so items with the same shields still differ when
    // only the watch coverage changed.
    friend bool operator==(const GuardShieldStatusItem&, const GuardShieldStatusItem&) = default;

private:
    GuardShieldStatus m_status;
    bool m_ransomwareWatchPartial = false;
};

} // namespace zelvix
