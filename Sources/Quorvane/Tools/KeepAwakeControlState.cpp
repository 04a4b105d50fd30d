/*
 * Joins the preset pressed last, held here, with the manager's current state, read afresh on each
 * call. The manager's two change signals and the control's own presses all go out as the single
 * `stateChanged`, on which QML reads the properties again. The manager is not owned: the pointer
 * turns null when it is destroyed, and the control then reads as inactive.
 */
#include "KeepAwakeControlState.h"

#include "KeepAwakeManager.h"
#include "texts/Text.h"

namespace zelvix {

KeepAwakeControlState::KeepAwakeControlState(QObject* parent)
    : KeepAwakeControlState(KeepAwakeManager::shared(), parent)
{
}

KeepAwakeControlState::KeepAwakeControlState(KeepAwakeManager& manager, QObject* parent)
    : QObject(parent), m_manager(&manager)
{
    connect(&manager, &KeepAwakeManager::isActiveChanged, this, &KeepAwakeControlState::stateChanged);
    connect(&manager, &KeepAwakeManager::expiresAtChanged, this, &KeepAwakeControlState::stateChanged);
}

bool KeepAwakeControlState::isPresetSelected(bool isActive, const std::optional<Duration>& selectedDuration,
                                             const Duration& buttonDuration)
{
    // `has_value` tells "no preset pressed" from "the preset without a limit"; the inner optionals
    // are then compared, where absent equals absent.
    return isActive && selectedDuration.has_value() && *selectedDuration == buttonDuration;
}

QString KeepAwakeControlState::formatExpiryTime(const QDateTime& expiresAt)
{
    // One formatter for every control, made on first use.
    static const QLocale systemLocale = QLocale::system();
    return formatExpiryTime(expiresAt, systemLocale);
}

QString KeepAwakeControlState::formatExpiryTime(const QDateTime& expiresAt, const QLocale& locale)
{
    return locale.toString(expiresAt.toLocalTime().time(), QLocale::ShortFormat);
}

QString KeepAwakeControlState::statusText(bool isActive, const std::optional<QDateTime>& expiresAt)
{
    if (!isActive)
        return {};
    if (!expiresAt)
        return t("keepAwakeActiveIndefinite"_key);
    return t("keepAwakeActiveUntil"_key, formatExpiryTime(*expiresAt));
}

bool KeepAwakeControlState::isActive() const
{
    return m_manager && m_manager->isActive();
}

QString KeepAwakeControlState::expiryTimeText() const
{
    if (!m_manager || !m_manager->expiresAt())
        return {};
    return formatExpiryTime(*m_manager->expiresAt());
}

int KeepAwakeControlState::highlightedPreset() const
{
    // A remembered preset alone highlights nothing: while the manager is inactive the result is
    // -1, though the duration is kept.
    for (std::size_t i = 0; i < presetDurations.size(); ++i) {
        if (isPresetSelected(isActive(), m_selectedDuration, presetDurations[i]))
            return int(i);
    }
    return -1;
}

void KeepAwakeControlState::choosePreset(int index)
{
    if (!m_manager || index < 0 || index >= int(presetDurations.size()))
        return;
    const Duration duration = presetDurations[std::size_t(index)];
    // Index 3 stores a present value holding an absent one. Stored before `enable`, so slots run
    // by the manager's signals already see the new choice.
    m_selectedDuration = duration;
    emit stateChanged();
    m_manager->enable(duration);
}

void KeepAwakeControlState::turnOff()
{
    m_selectedDuration.reset();
    emit stateChanged();
    if (m_manager)
        m_manager->disable();
}

} // namespace zelvix
