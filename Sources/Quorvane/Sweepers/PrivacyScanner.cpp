/*
 * Runs privacy scans and cleans in the background and publishes their results. A scan gathers its
 * inputs, lets scanTraces build the list on a worker, then replaces the items and resets the
 * selection to the defaults. A clean copies the selected items, hands them to cleanTraces, clears
 * the clipboard if it was among them, and starts a new scan. Freed bytes, result line and
 * held-open items change together through setResult, whose order relative to scan matters because
 * scan clears them.
 */
#include "PrivacyScanner.h"

#include "shared/BackgroundWork.h"
#include "texts/ByteSizes.h"
#include "clipboard/Pasteboard.h"
#include "sweepers/PrivacyTraceTable.h"
#include "applife/SoundEffects.h"
#include "SystemPasteboard.h"
#include "applife/TCCPermissionsDetector.h"
#include "texts/Text.h"

#include <QDir>

namespace zelvix {

PrivacyScanner::Services PrivacyScanner::Services::host()
{
    Services services;
    services.homeDirectory = QDir::homePath();
    services.checkFullDiskAccess = [] { return TCCPermissionsDetector::checkFullDiskAccess(); };
    services.pasteboard = &SystemPasteboard::shared();
    services.playTrashSound = [] { SoundEffects::playTrashSound(); };
    return services;
}

PrivacyScanner& PrivacyScanner::shared()
{
    // Made on the heap and not deleted here, so it is not torn down among the static objects at
    // exit.
    static PrivacyScanner* scanner = new PrivacyScanner(Services::host());
    return *scanner;
}

PrivacyScanner::PrivacyScanner(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    if (!m_services.scanTraces)
        m_services.scanTraces = &PrivacyScanner::performPrivacyScan;
    // Has to come before the defaults below. Once removeTraces had its default, this test would
    // pass whenever cleanTraces was missing, and the wrapper, which reports no held-open items,
    // would replace cleanItems.
    if (!m_services.cleanTraces && m_services.removeTraces) {
        m_services.cleanTraces = [remove = m_services.removeTraces](const std::vector<PrivacyItem>& items,
                                                                    const QString& home) {
            return PrivacyCleanOutcome{remove(items, home), {}};
        };
    }
    if (!m_services.cleanTraces)
        m_services.cleanTraces = &PrivacyScanner::cleanItems;
    if (!m_services.removeTraces)
        m_services.removeTraces = &PrivacyScanner::removeItems;
}

PrivacyScanner::~PrivacyScanner() = default;

void PrivacyScanner::setSelectedItemIDs(QSet<QString> ids)
{
    // An equal set ends here without a signal, so a screen that writes back what it has just read
    // does not set off a loop.
    if (ids == m_selection.ids())
        return;
    // Cleared first so that the old ticks do not mix with the new ones. The set was passed by
    // value, so clearing cannot empty it even when it came from this selection.
    m_selection.clear();
    m_selection.select(ids);
    emit selectedItemIDsChanged();
}

QStringList PrivacyScanner::selectedItemIDList() const
{
    QStringList ids;
    // Walks the items because a set has no order of its own; selected identifiers that are not
    // listed are left out.
    for (const PrivacyItem& item : m_items) {
        if (m_selection.contains(item.id))
            ids.append(item.id);
    }
    return ids;
}

void PrivacyScanner::setSelectedItemIDList(const QStringList& ids)
{
    setSelectedItemIDs(QSet<QString>(ids.cbegin(), ids.cend()));
}

QSet<QString> PrivacyScanner::safeDefaultIDs(const std::vector<PrivacyItem>& items)
{
    QSet<QString> safe;
    for (const PrivacyItem& item : items) {
        if (item.isSafeDefault)
            safe.insert(item.id);
    }
    return safe;
}

void PrivacyScanner::scan()
{
    if (m_scan.isRunning())
        return;
    // Begun before the signal, as isScanning reads its answer from the job.
    m_scan.begin();
    emit isScanningChanged();
    setResult(std::nullopt, std::nullopt);

    // The clipboard belongs to the main thread: its types are counted before the work starts.
    PrivacyScanInputs inputs;
    inputs.homeDirectory = m_services.homeDirectory;
    inputs.pasteboardTypeCount = m_services.pasteboard ? int(m_services.pasteboard->types().size()) : 0;
    auto future = BackgroundWork::run(
        [inputs, probe = m_services.checkFullDiskAccess, scanTraces = m_services.scanTraces]() mutable {
            // The probe runs on the worker and writes to the lambda's own copy of the inputs,
            // hence mutable. Without a probe, access counts as missing.
            inputs.hasFullDiskAccess = probe && probe();
            return scanTraces(inputs);
        });
    m_scan.deliver(future, [this](std::vector<PrivacyItem> items) {
        // Handlers of itemsChanged see the new list with the old selection, and the next signal
        // brings the matching one. The scan's end is announced after both, so its handlers find
        // them in step.
        m_items = std::move(items);
        emit itemsChanged();
        m_selection.clear();
        m_selection.select(safeDefaultIDs(m_items));
        emit selectedItemIDsChanged();
        emit isScanningChanged();
        emit scanFinished();
    });
}

void PrivacyScanner::cleanSelected()
{
    if (m_isCleaning)
        return;
    m_isCleaning = true;
    emit isCleaningChanged();
    // Keeps the last freed figure while the clean runs, but drops its line and held-open items.
    setResult(m_lastFreedBytes, std::nullopt);

    // A copy, so ticks changed or a list replaced during the clean do not alter what is removed.
    // With nothing selected, the same steps run on an empty list.
    std::vector<PrivacyItem> taken;
    for (const PrivacyItem& item : m_items) {
        if (m_selection.contains(item.id))
            taken.push_back(item);
    }
    auto future = BackgroundWork::run([taken, home = m_services.homeDirectory, cleanTraces = m_services.cleanTraces] {
        return cleanTraces(taken, home);
    });
    whenResult(future, this, [this, taken](PrivacyCleanOutcome outcome) {
        const std::int64_t freed = outcome.freedBytes;
        // The clipboard is cleared here and not in the worker because it belongs to the main
        // thread.
        for (const PrivacyItem& item : taken) {
            if (item.id != QLatin1String(PrivacyTraceTable::clipboardID))
                continue;
            // Clearing the clipboard frees memory, not the disk: it adds nothing to the figure.
            if (m_services.pasteboard)
                m_services.pasteboard->clearContents();
        }
        // Lowered before the rescan, so the screen goes from cleaning to scanning and does not
        // show both for this clean.
        m_isCleaning = false;
        emit isCleaningChanged();
        if (m_services.playTrashSound)
            m_services.playTrashSound();
        scan();
        // After the rescan has started (and cleared the last line), so the line stays.
        setResult(freed, t("resultFreedAmount"_key, ByteSizes::text(freed, platform::ByteCountStyle::file)),
                  std::move(outcome.heldOpen));
        emit cleanFinished();
    });
}

void PrivacyScanner::setResult(std::optional<std::int64_t> freedBytes, std::optional<QString> message,
                               std::vector<PrivacyItem> heldOpen)
{
    // The first clean starts with no figure and no line, so its opening call changes nothing and
    // sends no signal. Callers that leave out heldOpen clear that list.
    if (freedBytes == m_lastFreedBytes && message == m_actionMessage && heldOpen == m_heldOpen)
        return;
    m_lastFreedBytes = freedBytes;
    m_actionMessage = std::move(message);
    m_heldOpen = std::move(heldOpen);
    emit resultChanged();
}

} // namespace zelvix
