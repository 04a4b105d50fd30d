#pragma once

#include "InsightCardContent.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>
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
/// set and `subtitle` is null.
struct MemoryPageContent
{
    Q_GADGET
    QML_VALUE_TYPE(memoryPageContent)
    Q_PROPERTY(bool hasSample MEMBER hasSample CONSTANT)
    /// The total ("16 GB"), or null without a sample.
    Q_PROPERTY(QVariant subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(double fraction MEMBER fraction CONSTANT)
    Q_PROPERTY(QColor usageColor MEMBER usageColor CONSTANT)
    Q_PROPERTY(QString ringLabel MEMBER ringLabel CONSTANT)
    Q_PROPERTY(QString availableValue MEMBER availableValue CONSTANT)
    Q_PROPERTY(QString availableUnit MEMBER availableUnit CONSTANT)
    Q_PROPERTY(QString availableCaption MEMBER availableCaption CONSTANT)
    /// `MemoryRowItem` values.
    Q_PROPERTY(QVariantList rows MEMBER rows CONSTANT)
    /// `MemoryConsumerSegment` values.
    Q_PROPERTY(QVariantList segments MEMBER segments CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent usageCard MEMBER usageCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent pressureCard MEMBER pressureCard CONSTANT)
    /// A `GPUMemoryFigures` value, or null on a machine that reports none.
    Q_PROPERTY(QVariant gpu MEMBER gpu CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent compressionCard MEMBER compressionCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent swapCard MEMBER swapCard CONSTANT)

public:
    bool hasSample = false;
    QVariant subtitle;
    double fraction = 0;
    QColor usageColor;
    QString ringLabel;
    QString availableValue;
    QString availableUnit;
    QString availableCaption;
    QVariantList rows;
    QVariantList segments;
    InsightCardContent usageCard;
    InsightCardContent pressureCard;
    QVariant gpu;
    InsightCardContent compressionCard;
    InsightCardContent swapCard;

    friend bool operator==(const MemoryPageContent&, const MemoryPageContent&) = default;
};

} // namespace zelvix
