/*
 * Turns a process snapshot into the inspector's texts, cards and button choices. The functions
 * hold no state: cards builds the whole list, taking byte texts from bytes, the priority text from
 * niceLabel and the descriptor card from a local helper. The guardian badge, path card and actions
 * are decided separately, from values the caller passes in. Labels are looked up on each call, so
 * a new call picks up the current language.
 */
#include "ProcessInspectorPresenter.h"

#include "texts/ByteSizes.h"
#include "texts/Text.h"

#include <algorithm>
#include <limits>

namespace zelvix::ProcessInspectorPresenter {

QString niceLabel(qint32 nicePriority)
{
    if (nicePriority == 0)
        return QStringLiteral("0 (") + t("processNiceStandard"_key) + QLatin1Char(')');
    // The number brings its own minus sign; only the positive case below has to add a sign, so 10
    // reads "+10".
    if (nicePriority < 0)
        return QString::number(nicePriority) + QStringLiteral(" (") + t("processNiceHighPriority"_key) +
               QLatin1Char(')');
    return QStringLiteral("+") + QString::number(nicePriority) + QStringLiteral(" (") +
           t("processNiceEfficiency"_key) + QLatin1Char(')');
}

QString bytes(std::uint64_t count)
{
    // The comparison is made unsigned, before the cast, so a count of 2^63 becomes 2^63 - 1
    // instead of turning negative.
    const auto clamped = std::int64_t(std::min<std::uint64_t>(count, std::numeric_limits<std::int64_t>::max()));
    return ByteSizes::text(clamped, platform::ByteCountStyle::memory);
}

namespace {

/// The descriptor card. Only what was counted shows as a figure: a process that ended before
/// its folder was listed, or one whose links may not be read, has no files and sockets to show.
InspectorMetricCard descriptorCard(const ProcessInfoEntry& e, const std::optional<platform::DescriptorCounts>& fds)
{
    InspectorMetricCard card{t("processInspectFileDescriptors"_key), QStringLiteral("doc.text.magnifyingglass"),
                             {}, {}, false};
    // Absent counts are not zero counts: the card names the folder it concerns, such as
    // /proc/42/fd, and returns before anything reads fds.
    if (!fds) {
        card.value = t("unavailable"_key);
        card.sub = QStringLiteral("/proc/%1/fd").arg(e.id);
        return card;
    }
    card.value = QString::number(fds->total);
    // The count must exceed the limit, not just reach it, and pid 1 never warns.
    card.isWarning = fds->total > ProcessInfoEntry::descriptorLeakCount && e.id > 1;
    // The warning comes first, so a process over the limit shows the tag even when its files and
    // sockets could not be told apart.
    if (card.isWarning)
        card.sub = t("processFdBloatTag"_key);
    else if (!fds->kindsRead)
        card.sub = t("unavailable"_key);
    else
        card.sub = t("processOpenFilesAndSockets"_key, fds->files, fds->sockets);
    return card;
}

} // namespace

QList<InspectorMetricCard> cards(const ProcessInfoEntry& e, const std::optional<platform::DescriptorCounts>& descriptors,
                                 const QLocale& locale)
{
    // 80 threads give no warning and 81 do, except for pid 1.
    const bool threadWarning = e.threadCount > 80 && e.id > 1;
    // Growth below 1, negative values included, shows the plain caption, so the unsigned cast only
    // ever sees a positive number.
    const QString growth = e.memoryGrowthBytes >= 1
                               ? QStringLiteral("+ ") + bytes(std::uint64_t(e.memoryGrowthBytes))
                               : t("processResidentCaption"_key);
    // The kernel's own per-process I/O accounting, where both disk figures come from.
    const QString ioSource = QStringLiteral("/proc/%1/io").arg(e.id);
    // The order here is the order of display. The footprint and resident cards both fall back to
    // memoryBytes, so they show the same figure when neither specific size was read. The resident
    // card's warning follows isLeakSuspect alone, whatever growth its caption shows.
    return {
        {t("processInspectPID"_key), QStringLiteral("number"), QString::number(e.id),
         t("processInspectPPID"_key) + QStringLiteral(": ") + QString::number(e.parentPid), false},
        {t("processInspectArchitecture"_key), QStringLiteral("cpu"), e.architectureDescription(),
         QStringLiteral("Linux ELF"), false},
        {QStringLiteral("CPU"), QStringLiteral("gauge.with.dots.needle.bottom.50percent"),
         locale.toString(e.cpuPercent, 'f', 1) + QLatin1Char('%'),
         t("processInspectCPUTime"_key) + QStringLiteral(": ") + e.cpuTime, false},
        {t("processInspectThreads"_key), QStringLiteral("point.3.connected.trianglepath.dotted"),
         QString::number(e.threadCount),
         threadWarning ? t("processThreadBloatTag"_key) : QStringLiteral("Pthreads"), threadWarning},
        {t("processInspectFootprint"_key), QStringLiteral("memorychip"),
         bytes(e.physicalFootprintBytes.value_or(e.memoryBytes)), t("processFootprintCaption"_key), false},
        // The resident size itself, as `ps` shows it; the footprint has the card above.
        {t("processInspectRSS"_key), QStringLiteral("chart.bar.xaxis"),
         bytes(e.residentBytes.value_or(e.memoryBytes)), growth, e.isLeakSuspect},
        {t("processInspectDiskRead"_key), QStringLiteral("arrow.down.circle"), bytes(e.diskReadBytes),
         ioSource, false},
        {t("processInspectDiskWrite"_key), QStringLiteral("arrow.up.circle"), bytes(e.diskWriteBytes),
         ioSource, false},
        descriptorCard(e, descriptors),
        {t("processInspectNicePriority"_key), QStringLiteral("slider.horizontal.3"),
         niceLabel(e.nicePriority), t("processSchedulerNiceLevel"_key), false},
    };
}

QString identifierLine(const ProcessInfoEntry& entry)
{
    return QStringLiteral("PID: ") + QString::number(entry.id) + QStringLiteral(" • PPID: ") +
           QString::number(entry.parentPid);
}

bool showsGuardianBadge(bool canTerminate, bool isSafeToSoftReset)
{
    // A process that may not be terminated gets no badge, whatever the second argument says.
    return canTerminate && !isSafeToSoftReset;
}

bool showsPathCard(const std::optional<QString>& executablePath)
{
    return executablePath.has_value();
}

InspectorActions actions(const ProcessInfoEntry& e, bool canTerminate, const InspectorCallbacks& callbacks)
{
    InspectorActions a;
    // Each button needs both its callback and canTerminate. Pausing removes rejuvenate and
    // efficiency but leaves pause and quit; a zombie loses rejuvenate only.
    a.rejuvenate = callbacks.rejuvenate && canTerminate && !e.isPaused && !e.isZombie;
    a.efficiency = callbacks.toggleEfficiency && canTerminate && !e.isPaused;
    a.pause = callbacks.togglePause && canTerminate;
    a.quit = callbacks.quit && canTerminate;
    // Set even when quit is false, so the text alone doesn't mean there is a button.
    a.quitText = e.isUnresponsive ? t("forceQuit"_key) : t("detailProcessQuitAction"_key);
    return a;
}

} // namespace zelvix::ProcessInspectorPresenter
