/*
 * Keeps the requests, removals and categories it is given in memory, and plays the service's side
 * back on demand. A completion runs at once without an error, or waits in a queue while holding is
 * on until completePending() releases it. respond() looks a recorded request up by identifier and
 * passes the user's action to the delegate.
 */
#include "FakeNotificationCenter.h"

namespace zelvix::test {

void FakeNotificationCenter::setNotificationCategories(const std::vector<NotificationCategory>& categories)
{
    m_categories = categories;
    ++m_categoryUpdates;
    if (observer)
        observer(QStringLiteral("setNotificationCategories"));
}

void FakeNotificationCenter::add(const NotificationRequest& request, Completion completion)
{
    m_added.push_back(request);
    // The request counts as added even when the caller wants no completion.
    if (!completion)
        return;
    if (m_hold)
        m_pending.push_back(std::move(completion));
    else
        completion(std::nullopt);
}

void FakeNotificationCenter::removeDeliveredNotifications(const QStringList& identifiers)
{
    m_removed << identifiers;
}

void FakeNotificationCenter::getAuthorizationStatus(
    std::function<void(NotificationAuthorizationStatus)> answer)
{
    answer(m_status);
}

std::vector<QString> FakeNotificationCenter::addedTitles() const
{
    std::vector<QString> titles;
    for (const auto& request : m_added)
        titles.push_back(request.content.title);
    return titles;
}

void FakeNotificationCenter::clear()
{
    // Only requests and removals are dropped; categories, their update count, held completions and
    // the delegate stay.
    m_added.clear();
    m_removed.clear();
}

void FakeNotificationCenter::completePending(const std::optional<QString>& error)
{
    // The queue is moved out before any completion runs, so one that adds a further request
    // appends to the emptied member and not to the vector being walked. Such a late completion
    // waits for the next call.
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (auto& completion : pending)
        completion(error);
}

bool FakeNotificationCenter::respond(const QString& identifier, const QString& action)
{
    // The search runs from the newest request back, because an identifier can be added more than
    // once and the latest content is the one to answer.
    for (auto it = m_added.rbegin(); it != m_added.rend(); ++it) {
        if (it->identifier != identifier)
            continue;
        bool completed = false;
        if (m_delegate)
            m_delegate->didReceive(
                {it->identifier, it->content.categoryIdentifier, it->content.userInfo, action},
                [&completed] { completed = true; });
        return completed;
    }
    // An identifier that was never added, or was added before clear(), reaches no delegate.
    return false;
}

} // namespace zelvix::test
