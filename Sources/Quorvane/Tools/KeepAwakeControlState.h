#pragma once

#include <QDateTime>
#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <optional>

namespace zelvix {

class KeepAwakeManager;

/// The state behind one keep-awake control: which preset the user pressed last (kept only
/// as long as the control lives, never derived from the manager) and what the control shows
/// of the manager. Created with the shared manager; main thread only.
class KeepAwakeControlState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool isActive READ isActive NOTIFY stateChanged)
    /// The expiry time in the system locale's short time style; empty without a time limit.
    Q_PROPERTY(QString expiryTimeText READ expiryTimeText NOTIFY stateChanged)
    /// Index of the highlighted preset, or -1.
    Q_PROPERTY(int highlightedPreset READ highlightedPreset NOTIFY stateChanged)

public:
    /// A preset's duration in seconds; absent for no time limit.
    using Duration = std::optional<double>;
    /// The four presets in display order: 30 minutes, 1 hour, 2 hours, until turned off.
    static constexpr std::array<Duration, 4> presetDurations = {1800.0, 3600.0, 7200.0, std::nullopt};

    explicit KeepAwakeControlState(QObject* parent = nullptr);
    /// A control over another manager (tests).
    explicit KeepAwakeControlState(KeepAwakeManager& manager, QObject* parent = nullptr);

    /// A preset is highlighted when the manager is active and the last pressed duration
    /// equals its own (two absent durations are equal; numbers compare exactly).
    static bool isPresetSelected(bool isActive, const std::optional<Duration>& selectedDuration,
                                 const Duration& buttonDuration);
    /// The time alone in the system locale's short style ("3:45 PM" in a United States
    /// locale); the application's own language does not change it.
    static QString formatExpiryTime(const QDateTime& expiresAt);
    /// The same with a given locale (tests).
    static QString formatExpiryTime(const QDateTime& expiresAt, const QLocale& locale);
    /// The status line's text; empty while inactive.
    static QString statusText(bool isActive, const std::optional<QDateTime>& expiresAt);

    bool isActive() const;
    QString expiryTimeText() const;
    int highlightedPreset() const;
    std::optional<Duration> selectedDuration() const { return m_selectedDuration; }

    /// Remembers the preset's duration and starts keep-awake with it.
    Q_INVOKABLE void choosePreset(int index);
    /// Forgets the chosen preset and ends keep-awake.
    Q_INVOKABLE void turnOff();

signals:
    void stateChanged();

private:
    QPointer<KeepAwakeManager> m_manager;
    /// Absent: no preset pressed; present holding absent: the preset without a time limit.
    std::optional<Duration> m_selectedDuration;
};

} // namespace zelvix
