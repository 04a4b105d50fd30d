/*
 * Holds one finished snapshot of the processor page as a plain value that QML can read.
 * CPUPageModel::contentOf fills it in one go, and the model then copies its members one at a time
 * into the snapshot it keeps, so that each can be signalled separately.
 */
#pragma once

#include "CPUDetailPresenter.h"
#include "InsightCardContent.h"
#include "LegendEntry.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What the processor page draws for one sample; without a sample only `chipName` and
/// `hasSample` (false) are set.
struct CPUPageContent
{
    // Q_GADGET leaves the access private, which is why the data members need the `public:` further
    // down. The properties are CONSTANT because a value type has no signals to announce a change.
    Q_GADGET
    QML_VALUE_TYPE(cpuPageContent)
    Q_PROPERTY(QString chipName MEMBER chipName CONSTANT)
    Q_PROPERTY(bool hasSample MEMBER hasSample CONSTANT)
    Q_PROPERTY(QColor ringColor MEMBER ringColor CONSTANT)
    Q_PROPERTY(QString ringLabel MEMBER ringLabel CONSTANT)
    Q_PROPERTY(QString loadFigure MEMBER loadFigure CONSTANT)
    /// Idle, user, system.
    Q_PROPERTY(QList<zelvix::LegendEntry> legend MEMBER legend CONSTANT)
    /// The chart's fractions.
    Q_PROPERTY(QList<double> chartSamples MEMBER chartSamples CONSTANT)
    Q_PROPERTY(QList<zelvix::CoreCell> cores MEMBER cores CONSTANT)
    Q_PROPERTY(QString coresLabel MEMBER coresLabel CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent uptimeCard MEMBER uptimeCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent temperatureCard MEMBER temperatureCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent topologyCard MEMBER topologyCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent loadAverageCard MEMBER loadAverageCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent processesThreadsCard MEMBER processesThreadsCard CONSTANT)

public:
    QString chipName;
    bool hasSample = false;
    QColor ringColor;
    QString ringLabel;
    // The load with one decimal in the page's locale; ringLabel is formatted separately from the
    // same load.
    QString loadFigure;
    QList<LegendEntry> legend;
    // Taken from the user history, or from the total history while that is empty.
    QList<double> chartSamples;
    QList<CoreCell> cores;
    QString coresLabel;
    InsightCardContent uptimeCard;
    InsightCardContent temperatureCard;
    InsightCardContent topologyCard;
    InsightCardContent loadAverageCard;
    InsightCardContent processesThreadsCard;

    friend bool operator==(const CPUPageContent&, const CPUPageContent&) = default;
};

} // namespace zelvix
