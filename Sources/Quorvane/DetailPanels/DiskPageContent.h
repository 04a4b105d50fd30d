/*
 * Carries the disk page's finished texts, colours and numbers to QML as plain values.
 * `DiskPageContent` is the whole page and holds the lists of `DiskShareItem` and `DiskIORow`
 * beside the shared chart, step and card types. Its properties are constant and have no change
 * signals: `DiskDetailViewModel` exposes one content value and announces a new one with
 * `contentChanged`, so QML reads a snapshot.
 */
#pragma once

#include "ChartSegment.h"
#include "FlowStepItem.h"
#include "InsightCardContent.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One of the largest shares of the disk: its label, size, bytes against the largest share's
/// (the end of its bar) and colour.
struct DiskShareItem
{
    Q_GADGET
    QML_VALUE_TYPE(diskShareItem)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(double value MEMBER value CONSTANT)
    Q_PROPERTY(double maximum MEMBER maximum CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)

public:
    // `Q_GADGET` ends in a private section, so the `public:` above is what keeps these fields open
    // to the code that fills them.
    QString label;
    QString sizeText;
    // A 50 GB share beside a largest of 200 GB fills a quarter of its bar. Both numbers are 0 in a
    // default item, so a ratio needs a nonzero `maximum`.
    double value = 0;
    double maximum = 0;
    QColor color;

    friend bool operator==(const DiskShareItem&, const DiskShareItem&) = default;
};

/// One of the busiest disk readers and writers.
struct DiskIORow
{
    Q_GADGET
    QML_VALUE_TYPE(diskIORow)
    Q_PROPERTY(int pid MEMBER pid CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString readText MEMBER readText CONSTANT)
    Q_PROPERTY(QString writeText MEMBER writeText CONSTANT)

public:
    int pid = 0;
    QString name;
    QString readText;
    QString writeText;

    friend bool operator==(const DiskIORow&, const DiskIORow&) = default;
};

/// Everything the disk page draws.
struct DiskPageContent
{
    // The element types below carry their namespace because moc records a property's type as it is
    // written.
    Q_GADGET
    QML_VALUE_TYPE(diskPageContent)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    /// Both the measured categories and the volume's figures are known.
    Q_PROPERTY(bool hasOverview MEMBER hasOverview CONSTANT)
    Q_PROPERTY(double ringValue MEMBER ringValue CONSTANT)
    Q_PROPERTY(QString ringLabel MEMBER ringLabel CONSTANT)
    Q_PROPERTY(QColor ringColor MEMBER ringColor CONSTANT)
    Q_PROPERTY(QString freeValue MEMBER freeValue CONSTANT)
    Q_PROPERTY(QString freeUnit MEMBER freeUnit CONSTANT)
    Q_PROPERTY(QString availableCaption MEMBER availableCaption CONSTANT)
    /// The bar's seven shares.
    Q_PROPERTY(QList<zelvix::ChartSegment> segments MEMBER segments CONSTANT)
    /// The three largest shares.
    Q_PROPERTY(QList<zelvix::DiskShareItem> largest MEMBER largest CONSTANT)
    Q_PROPERTY(QList<zelvix::FlowStepItem> flowSteps MEMBER flowSteps CONSTANT)
    Q_PROPERTY(QList<zelvix::FlowStepItem> scanSteps MEMBER scanSteps CONSTANT)
    Q_PROPERTY(int scanActiveIndex MEMBER scanActiveIndex CONSTANT)
    Q_PROPERTY(bool isScanning MEMBER isScanning CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent healthCard MEMBER healthCard CONSTANT)
    Q_PROPERTY(zelvix::InsightCardContent temperatureCard MEMBER temperatureCard CONSTANT)
    Q_PROPERTY(int snapshotCount MEMBER snapshotCount CONSTANT)
    Q_PROPERTY(bool isThinning MEMBER isThinning CONSTANT)
    Q_PROPERTY(bool confirmingThin MEMBER confirmingThin CONSTANT)
    /// `DiskIORow` values.
    Q_PROPERTY(QList<zelvix::DiskIORow> ioRows MEMBER ioRows CONSTANT)

public:
    QString title;
    QString subtitle;
    bool hasOverview = false;
    double ringValue = 0;
    QString ringLabel;
    QColor ringColor;
    QString freeValue;
    QString freeUnit;
    QString availableCaption;
    QList<ChartSegment> segments;
    QList<DiskShareItem> largest;
    QList<FlowStepItem> flowSteps;
    QList<FlowStepItem> scanSteps;
    // The default 0 points at no step while `scanSteps` is empty.
    int scanActiveIndex = 0;
    bool isScanning = false;
    InsightCardContent healthCard;
    InsightCardContent temperatureCard;
    // Starts at 0, as the view model's own count does, so 0 alone does not tell "none" from "not
    // counted yet".
    int snapshotCount = 0;
    bool isThinning = false;
    bool confirmingThin = false;
    QList<DiskIORow> ioRows;

    // Compares field by field and list element by list element, so a field added above takes part
    // without a change here, provided its type has `==`.
    friend bool operator==(const DiskPageContent&, const DiskPageContent&) = default;
};

} // namespace zelvix
