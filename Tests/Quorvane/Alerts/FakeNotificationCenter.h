#pragma once

#include "alerts/NotificationCenter.h"

#include <vector>

namespace zelvix::test {

/// Records what the application asks of the notification service and plays the user's
/// answers back to the delegate. Main thread.
class FakeNotificationCenter final : public NotificationCenter
{
public:
    void setDelegate(NotificationCenterDelegate* delegate) override
    {
        m_delegate = delegate;
        if (observer)
            observer(QStringLiteral("setDelegate"));
    }
    NotificationCenterDelegate* delegate() const override { return m_delegate; }
    void setNotificationCategories(const std::vector<NotificationCategory>& categories) override;
    void add(const NotificationRequest& request, Completion completion = {}) override;
    void removeDeliveredNotifications(const QStringList& identifiers) override;
    void getAuthorizationStatus(std::function<void(NotificationAuthorizationStatus)> answer) override;

    /// Every request added, in order.
    const std::vector<NotificationRequest>& added() const { return m_added; }
    std::vector<QString> addedTitles() const;
    /// Every identifier asked to be removed, in order.
    const QStringList& removed() const { return m_removed; }
    const std::vector<NotificationCategory>& categories() const { return m_categories; }
    int categoryUpdates() const { return m_categoryUpdates; }
    void clear();

    /// The status `getAuthorizationStatus` answers.
    void setAuthorizationStatus(NotificationAuthorizationStatus status) { m_status = status; }
    /// When set, completions are kept until `completePending()` instead of running at once.
    void setHoldCompletions(bool hold) { m_hold = hold; }
    void completePending(const std::optional<QString>& error = std::nullopt);

    /// The user answers the request with `identifier` by `action`; true when the
    /// delegate called its completion handler before returning.
    bool respond(const QString& identifier, const QString& action);

    /// Told the name of each configuring call ("setDelegate", "setNotificationCategories").
    std::function<void(const QString&)> observer;

private:
    NotificationCenterDelegate* m_delegate = nullptr;
    std::vector<NotificationCategory> m_categories;
    int m_categoryUpdates = 0;
    std::vector<NotificationRequest> m_added;
    QStringList m_removed;
    NotificationAuthorizationStatus m_status = NotificationAuthorizationStatus::authorized;
    bool m_hold = false;
    std::vector<Completion> m_pending;
};

} // namespace zelvix::test
