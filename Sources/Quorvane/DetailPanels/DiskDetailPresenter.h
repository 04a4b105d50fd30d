#pragma once

#include "details/DiskCategoryUsage.h"
#include "monitoring/DiskStats.h"
#include "FlowStep.h"
#include "InsightCardContent.h"
#include "monitoring/ProcessInfoEntry.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

/// One share of the disk: a category of files, what else is used, or free space.
struct DiskCategoryItem
{
    QString label;
    std::int64_t bytes = 0;
    Tint tint = Tint::accent;

    friend bool operator==(const DiskCategoryItem&, const DiskCategoryItem&) = default;
};

/// The disk page's rules: the ring, the seven shares, the largest ones and their flow, the
/// health cards and the busiest disk readers and writers.
namespace DiskDetailPresenter {

/// The label of the free share, fixed in every language.
inline constexpr const char* freeLabel = "Wolne";
/// A process must move more than this (read and written together) to be listed.
inline constexpr std::uint64_t diskActivityFloorBytes = 1'048'576;
inline constexpr int diskActivityRows = 4;

/// (total − available) ÷ total; 0 without figures or with a total below 1.
double usedFraction(const std::optional<DiskStats>& stats);
/// Red above 0.85, amber above 0.7, else the accent.
Tint ringTint(double usedFraction);
/// Apps (only when measured), Documents, Movies, Photos, Audio, Other (used less the five,
/// at least 0), free.
QList<DiskCategoryItem> categoryItems(const DiskCategoryUsage& usage, const DiskStats& stats);
/// The shares above 0, largest first; equal sizes keep their order.
QList<DiskCategoryItem> largestCategories(const QList<DiskCategoryItem>& items);
/// The four largest shares (active when as large as the first, else done), then "Clean";
/// only "Clean" when no share is above 0.
QList<FlowStep> categoryFlowSteps(const QList<DiskCategoryItem>& items);
/// Scanning, Categorizing, Analyzing, Done, all pending.
QList<FlowStep> scanSteps();
/// A share's size: the file-style byte count, written in GB from a terabyte on.
QString categorySizeText(std::int64_t bytes);
/// "Verified" is good health, "Failing" critical; anything else, or nothing, is unknown.
InsightCardContent healthCard(const std::optional<QString>& smartStatus);
/// The disk's temperature is not measured.
InsightCardContent temperatureCard();
/// The processes that moved more than `diskActivityFloorBytes`, busiest first (stable), at
/// most `diskActivityRows`.
std::vector<ProcessInfoEntry> topDiskIOProcesses(const std::vector<ProcessInfoEntry>& sample);

} // namespace DiskDetailPresenter

} // namespace zelvix
