#pragma once

#include "InsightStyle.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The detail pages' rules as QML calls them (the `DetailPresenters` singleton of the "Zelvix"
/// module). Pages pass the dashboard state's values as they received them and get back maps
/// of what to draw; the rules are the presenter functions, which tests reach directly. The
/// trailing `language` argument is not read: passing `Texts.language` redraws the texts when
/// the interface language changes. Main thread.
class DetailPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit DetailPresenters(QObject* parent = nullptr);

    /// The battery page: { hasBattery, noBatteryText, accent, percentage, ringValue, ringLabel,
    /// stateText, detailText (or null), hasHealth, cycles, capacity (or null), power (or null),
    /// powerTitle, chargeSteps, chargeFlowIndex, healthCard, temperatureCard }; rows are
    /// { valueText, title, ratio, color }, the power { valueText, arrow, arrowColor }, cards
    /// { icon, title, value, caption, level }.
    Q_INVOKABLE QVariantMap batteryDetail(const QVariant& battery, const QVariant& batteryHealth,
                                          const QString& language = {}) const;
    /// An insight card's look by level name; an unknown name reads as "good".
    Q_INVOKABLE zelvix::InsightStyle insightStyle(const QString& level) const;
    /// A page's header by kind raw value: { title, icon }; empty for an unknown kind.
    Q_INVOKABLE QVariantMap pageHeader(const QString& kind, const QString& language = {}) const;
    Q_INVOKABLE QString percentInt(double fraction) const;
    /// { value, unit } of a byte count in "file" or "memory" style.
    Q_INVOKABLE QVariantMap splitBytes(double bytes, const QString& style) const;
};

} // namespace zelvix
