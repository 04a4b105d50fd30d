#pragma once

#include "ChartSegment.h"
#include "InsightCardContent.h"
#include "MemoryDetailPresenter.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of the memory page's breakdown as drawn.
struct MemoryRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(memoryRowItem)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString bytesText MEMBER bytesText CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    /// Carries the Purge chip.
    Q_PROPERTY(bool showsPurge MEMBER showsPurge CONSTANT)

public:
    QString title;
    QString bytesText;
    QColor color;
    bool showsPurge = false;

    friend bool operator==(const MemoryRowItem&, const MemoryRowItem&) = default;
};

/// What the memory page draws for one sample; without a sample only `hasSample` (false) is
/// set and `subtitle` is empty.
struct MemoryPageContent
{
    Q_GADGET
    QML_VALUE_TYPE(memoryPageContent)
    Q_PROPERTY(bool hasSample MEMBER hasSample CONSTANT)
    /// The total ("16 GB"), empty without a sample.
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QColor usageColor MEMBER usageColor CONSTANT)
    Q_PROPERTY(QString ringLabel MEMBER ringLabel CONSTANT)
    Q_PROPERTY(QString availableValue MEMBER availableValue CONSTANT)
    Q_PROPERTY(QString availableUnit MEMBER availableUnit CONSTANT)
    Q_PROPERTY(QString availableCaption MEMBER availableCaption CONSTANT)
    Q_PROPERTY(QList<zelvix::MemoryRowItem> rows MEMBER rows CONSTANT)
    /// The consumer donut's arcs.
    Q_PROPERTY(QList<zelvix::ChartSegment> segments MEMBER segments CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent usageCard MEMBER usageCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent pressureCard MEMBER pressureCard CONSTANT)
    /// Not `available` on a machine that reports no graphics memory.
    Q_PROPERTY(zelvix::GPUMemoryFigures gpu MEMBER gpu CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent compressionCard MEMBER compressionCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent swapCard MEMBER swapCard CONSTANT)

public:
    bool hasSample = false;
    QString subtitle;
    double fraction = 0;
    QColor usageColor;
    QString ringLabel;
    QString availableValue;
    QString availableUnit;
    QString availableCaption;
    QList<MemoryRowItem> rows;
    QList<ChartSegment> segments;
    InsightCardContent usageCard;
    InsightCardContent pressureCard;
    GPUMemoryFigures gpu;
    InsightCardContent compressionCard;
    InsightCardContent swapCard;

    friend bool operator==(const MemoryPageContent&, const MemoryPageContent&) = default;
};

} // namespace zelvix
