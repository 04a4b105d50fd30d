#pragma once

#include "BatteryCardPresenter.h"
#include "CPUCardPresenter.h"
#include "CardHeaderFitting.h"
#include "FanSectionPresenter.h"
#include "UsageCardContent.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The dashboard cards' rules as QML calls them (the `CardPresenters` singleton of the
/// "Zelvix" module). Each card passes the dashboard state's value as it received it and
/// gets back what to draw as a value type; the rules themselves are the presenter functions
/// (`MemoryCardPresenter`, ...), which tests reach directly. The trailing `language`
/// argument is not read: passing `Texts.language` makes a binding re-evaluate, and so
/// redraw its texts, when the interface language changes. Main thread.
class CardPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit CardPresenters(QObject* parent = nullptr);

    Q_INVOKABLE zelvix::UsageCardContent memoryCard(const QVariant& stats, const QString& language = {}) const;
    Q_INVOKABLE zelvix::CPUCardContent cpuCard(const QVariant& stats, const QVariant& thermalLevel,
                                               const QVariant& temperatureCelsius, const QString& language = {}) const;
    Q_INVOKABLE zelvix::BatteryCardContent batteryCard(const QVariant& stats, const QString& language = {}) const;
    Q_INVOKABLE zelvix::UsageCardContent diskCard(const QVariant& stats, const QString& language = {}) const;

    /// The fan card for the fan readings, the thermal level (case name or position) and the
    /// speed that fills a bar.
    Q_INVOKABLE zelvix::FanSectionContent fanSection(const QVariant& fans, const QVariant& thermalLevel,
                                                     double displayCeilingRPM, const QString& language = {}) const;
    /// "%lld RPM" of a speed.
    Q_INVOKABLE QString rpmText(double rpm) const;
    /// How the card header's texts are drawn in a row `rowWidth` wide (`CardHeaderFitting`); an
    /// undefined or null trailing value or action title is absent.
    Q_INVOKABLE zelvix::CardHeaderFit cardHeader(const QString& title, const QVariant& trailingValue,
                                                 const QVariant& actionTitle, bool isActionLoading,
                                                 qreal rowWidth) const;

    /// "%.0f%%" of a percentage.
    Q_INVOKABLE QString roundedPercent(double percent) const;
    /// The integer part of a value and "%".
    Q_INVOKABLE QString integerPercent(double value) const;
};

} // namespace zelvix
