/*
 * Holds one sleep inhibitor and, for a timed period, a single-shot timer that gives it back.
 * Enabling always goes through disable first, so the old timer and inhibitor are gone before new
 * ones are made. The identifier 0 means that nothing is held, and the setters signal only real
 * changes.
 */
#include "KeepAwakeManager.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQmlEngine>

#include <chrono>
#include <cmath>
#include <limits>

namespace zelvix {
namespace {

// A QTimer counts in int milliseconds (about 24.8 days); longer periods end there.
int timerMilliseconds(double seconds)
{
    // Rounds up so a period is not cut short: 0.0004 seconds is 0.4 ms and becomes 1 ms.
    const double ms = std::ceil(seconds * 1000.0);
    // Written as a negation so that NaN also ends here, together with zero and negative periods.
    if (!(ms > 0))
        return 0;
    // Tested before the cast, because converting a double beyond the range of int is undefined.
    // Infinity ends here too.
    if (ms >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(ms);
}

} // namespace

KeepAwakeManager& KeepAwakeManager::shared()
{
    static auto* instance = new KeepAwakeManager(QCoreApplication::instance());
    return *instance;
}

KeepAwakeManager* KeepAwakeManager::create(QQmlEngine*, QJSEngine*)
{
    KeepAwakeManager* object = &shared();
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

KeepAwakeManager::KeepAwakeManager(QObject* parent) : KeepAwakeManager(platform::SleepInhibitor::system(), parent)
{
}

KeepAwakeManager::KeepAwakeManager(std::unique_ptr<platform::SleepInhibitor> inhibitor, QObject* parent)
    : QObject(parent), m_inhibitor(std::move(inhibitor))
{
}

KeepAwakeManager::~KeepAwakeManager()
{
    if (m_assertionID != 0)
        m_inhibitor->release(m_assertionID);
}

void KeepAwakeManager::enable(std::optional<double> durationSeconds)
{
    disable();

    const auto id = m_inhibitor->acquire(kInhibitorWho, kInhibitorWhy);
    // An identifier of 0 counts as a refusal, since it could not be told apart from holding
    // nothing.
    if (!id || *id == 0)
        return;
    m_assertionID = *id;
    setActive(true);

    if (!durationSeconds) {
        setExpiresAt(std::nullopt);
        return;
    }
    const int interval = timerMilliseconds(*durationSeconds);
    // Uses the limited interval rather than the requested seconds, so the published end agrees
    // with the timer.
    setExpiresAt(QDateTime::currentDateTime().addMSecs(interval));
    m_expiryTimer = new QTimer(this);
    m_expiryTimer->setSingleShot(true);
    m_expiryTimer->setInterval(interval);
    // Queued, so disable() never deletes the timer inside its own signal; a period that
    // was replaced before the queued call runs has lost its timer and ends nothing.
    connect(
        m_expiryTimer, &QTimer::timeout, this,
        [this, timer = QPointer<QTimer>(m_expiryTimer)] {
            if (timer && timer == m_expiryTimer)
                disable();
        },
        Qt::QueuedConnection);
    m_expiryTimer->start();
}

void KeepAwakeManager::disable()
{
    // Deleting the timer also empties the QPointer held by its queued handler, so a time-out
    // already posted cannot end a later period.
    delete m_expiryTimer;
    m_expiryTimer = nullptr;
    setExpiresAt(std::nullopt);
    if (m_isActive && m_assertionID != 0) {
        m_inhibitor->release(m_assertionID);
        m_assertionID = 0;
    }
    setActive(false);
}

void KeepAwakeManager::setActive(bool active)
{
    if (active == m_isActive)
        return;
    m_isActive = active;
    emit isActiveChanged();
}

void KeepAwakeManager::setExpiresAt(std::optional<QDateTime> expiresAt)
{
    if (expiresAt == m_expiresAt)
        return;
    m_expiresAt = std::move(expiresAt);
    emit expiresAtChanged();
}

} // namespace zelvix
