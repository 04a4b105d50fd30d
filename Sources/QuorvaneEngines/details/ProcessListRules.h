#pragma once

#include "details/InsightCardLevel.h"
#include "monitoring/ProcessInfoEntry.h"

#include <QLocale>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <optional>

namespace zelvix {

/// The five categories the process table narrows its rows to, in pill order (QML: the
/// namespace `ProcessCategoryFilters`).
namespace ProcessCategoryFilters {
Q_NAMESPACE

enum class Filter { All, Issues, Background, DiskIO, Paused };
Q_ENUM_NS(Filter)

/// "all", "issues", "background", "diskIO", "paused".
QString rawValue(Filter filter);
/// Exactly one of the five raw values; anything else is absent.
std::optional<Filter> fromRawValue(const QString& raw);
/// Whether `filter` is one of the five (QML may hand any number).
bool isKnown(Filter filter);

} // namespace ProcessCategoryFilters

using ProcessCategoryFilter = ProcessCategoryFilters::Filter;

/// The process table's rules: which rows belong to a category, how a row's detail line and
/// metric read, and how long its bar is. Pure functions; any thread.
namespace ProcessListRules {

/// Whether the process counts as the active regular application (a look-up of the desktop).
using IsActiveApplication = std::function<bool(qint32 pid)>;

/// More than 80 threads on a process other than pid 0 or 1.
bool isThreadBloated(const ProcessInfoEntry& entry);
/// Not pid 0 or 1, not one of the four named system processes nor one whose name holds
/// "zelvix", not this program by pid or executable, and not the active regular application.
bool isBackground(const ProcessInfoEntry& entry, const IsActiveApplication& isActiveApplication);
/// Read and written bytes together above 500,000 (the sum saturates instead of wrapping).
bool hasDiskActivity(const ProcessInfoEntry& entry);
bool belongs(const ProcessInfoEntry& entry, ProcessCategoryFilter filter, const QSet<qint32>& unresponsiveIDs,
             const IsActiveApplication& isActiveApplication);
/// The search text without spaces and tabs at either end.
QString trimmedQuery(const QString& query);
/// Whether the name holds the trimmed query, ignoring case; every name matches an empty one.
bool matchesQuery(const QString& name, const QString& query);

/// "⏱ 1:02.03 • 12 th" (processor table) or "PID 42 • 12 th" with the growth above 12 MiB
/// (" • +13 MB") (memory table), then the disk traffic above 10 MiB (" • 💾 ↓5M ↑6M").
QString subDetail(const ProcessInfoEntry& entry, bool isCPUView);
/// What the line starts with in every row of a table: "⏱ " in the processor table, else "".
/// Drawn apart from the figures, since laying out a colour emoji reads its bitmap again and
/// the figures change with every sample.
QString subDetailLead(bool isCPUView);
/// The line after its lead.
QString subDetailFigures(const ProcessInfoEntry& entry, bool isCPUView);

/// The line after its lead, cut where its disk traffic's symbol begins, so that the symbol
/// (a colour emoji, whose bitmap is read again at every layout) is drawn apart from the
/// figures that change with every sample. `head + symbol + traffic` is the line after its
/// lead; without disk traffic the head is all of it and the other two are empty.
struct SubDetailParts
{
    /// The figures up to the traffic, its separator included ("0:01.00 • 12 th • ").
    QString head;
    /// The traffic's symbol with the space after it ("💾 "): the same in every row.
    QString symbol;
    /// The traffic's figures ("↓5M ↑6M").
    QString traffic;

    friend bool operator==(const SubDetailParts&, const SubDetailParts&) = default;
};
SubDetailParts subDetailParts(const ProcessInfoEntry& entry, bool isCPUView);

/// The processor table's metric: the share with one decimal in `locale`.
QString cpuValue(double cpuPercent, const QLocale& locale);
/// Critical from 90 %, warning from 20 %.
InsightCardLevel cpuLevel(double cpuPercent);
/// The memory table's metric in the memory byte style.
QString memoryValue(std::uint64_t bytes);
/// Critical from 3 GiB, warning from 1 GiB.
InsightCardLevel memoryLevel(std::uint64_t bytes);
/// The bar quantity: share ÷ 100 in the processor table, bytes in the memory table.
double barValue(const ProcessInfoEntry& entry, bool isCPUView);
/// The largest of the shown rows' bar values, 1 when there is none, never below 0.0001.
double barMax(const QList<double>& values);

} // namespace ProcessListRules

} // namespace zelvix
