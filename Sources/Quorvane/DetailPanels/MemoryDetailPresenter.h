#pragma once

#include "ChartSegment.h"
#include "InsightCardContent.h"
#include "monitoring/MemoryStats.h"
#include "monitoring/ProcessInfoEntry.h"

#include <QColor>
#include <QList>
#include <QLocale>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

/// One row of the memory breakdown.
struct MemoryStructureRow
{
    QString title;
    std::uint64_t bytes = 0;
    QColor color;
    /// Carries the Purge chip (a purgeable kind that holds something).
    bool showsPurge = false;

    friend bool operator==(const MemoryStructureRow&, const MemoryStructureRow&) = default;
};

/// The graphics memory card's figures; `available` is false (the default) where the machine
/// reports none.
struct GPUMemoryFigures
{
    Q_GADGET
    QML_VALUE_TYPE(gpuMemoryFigures)
    Q_PROPERTY(bool available MEMBER available CONSTANT)
    Q_PROPERTY(QString allocatedText MEMBER allocatedText CONSTANT)
    Q_PROPERTY(QString inUseText MEMBER inUseText CONSTANT)
    Q_PROPERTY(QString loadText MEMBER loadText CONSTANT)
    Q_PROPERTY(QColor loadColor MEMBER loadColor CONSTANT)

public:
    bool available = false;
    QString allocatedText;
    QString inUseText;
    QString loadText;
    QColor loadColor;

    friend bool operator==(const GPUMemoryFigures&, const GPUMemoryFigures&) = default;
};

/// The memory page's rules over one memory sample.
namespace MemoryDetailPresenter {

/// 1 − available ÷ total; 1 for a total of 0.
double usedFraction(const MemoryStats& s);
/// Total − available, signed.
std::int64_t usedBytes(const MemoryStats& s);
/// Critical red above 0.8, amber above 0.6, else the accent.
QColor usageColor(double f);
/// The memory byte style; counts beyond the signed 64-bit range read as its edge.
QString bytes(std::uint64_t count);
/// The six rows (five while the file cache is empty).
QList<MemoryStructureRow> structureRows(const MemoryStats& s);
/// The consumer donut's arcs: the first four top processes with bytes, in the palette's order,
/// then "Other".
QList<ChartSegment> consumerSegments(const MemoryStats& s, const std::vector<ProcessInfoEntry>& top);
InsightCardContent usageCard(const MemoryStats& s);
InsightCardContent pressureCard(const MemoryStats& s);
/// Load "%.0f%%" in `locale`: orange above 70, the accent above 20, else green.
GPUMemoryFigures gpuFigures(const GPUStats& g, const QLocale& locale);
InsightCardContent compressionCard(const MemoryStats& s);
InsightCardContent swapCard(const MemoryStats& s);

} // namespace MemoryDetailPresenter

} // namespace zelvix
