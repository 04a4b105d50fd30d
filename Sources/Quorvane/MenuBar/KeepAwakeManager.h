#pragma once

#include "SleepInhibitor.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <QtQml/qqmlregistration.h>
#include <memory>
#include <optional>

class QJSEngine;
class QQmlEngine;

namespace zelvix {

/// Keeps the machine from idle sleep for a chosen time by holding one sleep
/// inhibitor ("Zelvix: Keep Awake"), and ends it by itself when a timed period runs
/// out. Holds at most one inhibitor at any time. Main thread only; not persisted.
class KeepAwakeManager : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    /// Invalid while inactive and while active without a time limit.
    Q_PROPERTY(QDateTime expiresAt READ expiresAtOrInvalid NOTIFY expiresAtChanged)

public:
    /// The program name and reason the inhibitor carries, shown by the system's power tools.
    static inline const QString kInhibitorWho = QStringLiteral("Zelvix");
    static inline const QString kInhibitorWhy = QStringLiteral("Zelvix: Keep Awake");

    /// The process-wide manager, on the host's inhibitor.
    static KeepAwakeManager& shared();
    /// The same process-wide object for every QML engine, which never owns it.
    static KeepAwakeManager* create(QQmlEngine*, QJSEngine*);
    /// A manager on the host's inhibitor.
    explicit KeepAwakeManager(QObject* parent = nullptr);
    /// A manager on another inhibitor (tests).
    explicit KeepAwakeManager(std::unique_ptr<platform::SleepInhibitor> inhibitor, QObject* parent = nullptr);
    ~KeepAwakeManager() override;

    bool isActive() const { return m_isActive; }
    std::optional<QDateTime> expiresAt() const { return m_expiresAt; }
    QDateTime expiresAtOrInvalid() const { return m_expiresAt.value_or(QDateTime()); }
    /// The held inhibitor's identifier; 0 when none is held.
    quint32 assertionID() const { return m_assertionID; }
    /// Whether a timed period is running.
    bool hasExpiryTimer() const { return m_expiryTimer != nullptr; }

    /// Starts over: releases what is held, then takes a new inhibitor. No duration
    /// means no time limit. A refused inhibitor leaves the manager inactive, silently.
    void enable(std::optional<double> durationSeconds);
    /// Ends keep-awake; harmless when inactive.
    void disable();

signals:
    void isActiveChanged();
    void expiresAtChanged();

private:
    void setActive(bool active);
    void setExpiresAt(std::optional<QDateTime> expiresAt);

    std::unique_ptr<platform::SleepInhibitor> m_inhibitor;
    bool m_isActive = false;
    std::optional<QDateTime> m_expiresAt;
    quint32 m_assertionID = 0;
    QTimer* m_expiryTimer = nullptr;
};

} // namespace zelvix
