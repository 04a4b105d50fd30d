#pragma once

#include <QDateTime>
#include <QObject>

#include <optional>

namespace zelvix {

/// Keeps the machine from idle sleep for a chosen time by holding one inhibitor.
/// Main thread only.
class KeepAwakeManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isActive READ isActive NOTIFY isActiveChanged)
    Q_PROPERTY(QDateTime expiresAt READ expiresAtOrInvalid NOTIFY expiresAtChanged)

public:
    static KeepAwakeManager& shared();
    explicit KeepAwakeManager(QObject* parent = nullptr);

    bool isActive() const { return m_isActive; }
    std::optional<QDateTime> expiresAt() const { return m_expiresAt; }
    QDateTime expiresAtOrInvalid() const { return m_expiresAt.value_or(QDateTime()); }

    /// Starts over: releases what is held, then takes a new inhibitor. No duration = no limit.
    void enable(std::optional<double> durationSeconds);
    void disable();

signals:
    void isActiveChanged();
    void expiresAtChanged();

private:
    bool m_isActive = false;
    std::optional<QDateTime> m_expiresAt;
};

} // namespace zelvix
