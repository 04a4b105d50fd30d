/*
 * Lists and deletes local snapshots by running two command line tools and reading their output.
 * Listing parses the APFS tool's property list first, adds the Time Machine tool's names that are
 * still unknown, then sorts by the date found in each name. Deletion picks its tool from the name
 * and the UUID, so what the parsers store in an item decides how it can be removed later. The
 * overloads without a runner use the system's one.
 */
#include "cleanup/APFSSnapshotsManager.h"

#include "texts/Text.h"
#include "PlainText.h"
#include "PropertyList.h"
#include "ToolRunner.h"

#include <algorithm>

namespace zelvix {
namespace {

using platform::ToolRequest;
using platform::ToolResult;
using platform::ToolRunner;

// Both streams go into one pipe, so an error message lands where the listing would be and
// fails its reading.
ToolResult runTool(ToolRunner& runner, const QString& executable, const QStringList& arguments)
{
    ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    request.mergeOutput = true;
    return runner.run(request);
}

} // namespace

std::vector<APFSSnapshotItem> APFSSnapshotsManager::listSnapshots(const QString& targetDisk,
                                                                  ToolRunner& runner)
{
    const ToolResult apfs = runTool(
        runner, apfsTool,
        {QStringLiteral("apfs"), QStringLiteral("listSnapshots"), QStringLiteral("-plist"), targetDisk});
    // Only the launch is checked here. If the tool ran but printed an error, the text fails to
    // parse as a property list and the result is empty as well.
    std::vector<APFSSnapshotItem> items = apfs.launched
                                              ? parseDiskutilSnapshots(apfs.standardOutput, targetDisk)
                                              : std::vector<APFSSnapshotItem>{};

    const ToolResult timeMachine =
        runTool(runner, timeMachineTool, {QStringLiteral("listlocalsnapshots"), targetDisk});
    if (timeMachine.launched) {
        for (APFSSnapshotItem& item : parseTmutilSnapshots(timeMachine.standardOutput, targetDisk)) {
            // The APFS items are already in the list, so for a shared name their UUID and
            // transaction id are kept. Because the list grows inside the loop, a name repeated
            // within this second listing is dropped too.
            const bool known =
                std::any_of(items.begin(), items.end(),
                            [&item](const APFSSnapshotItem& other) { return other.name == item.name; });
            if (!known)
                items.push_back(std::move(item));
        }
    }

    // An undated item never comes before another one, and two undated items compare as equal. This
    // keeps the ordering consistent, as the sort requires, and the stable sort then leaves equal
    // items in listing order.
    std::stable_sort(items.begin(), items.end(), [](const APFSSnapshotItem& a, const APFSSnapshotItem& b) {
        if (!b.creationDate)
            return a.creationDate.has_value();
        return a.creationDate && *a.creationDate > *b.creationDate;
    });
    return items;
}

std::vector<APFSSnapshotItem> APFSSnapshotsManager::listSnapshots(const QString& targetDisk)
{
    return listSnapshots(targetDisk, ToolRunner::system());
}

std::vector<APFSSnapshotItem> APFSSnapshotsManager::parseDiskutilSnapshots(const QByteArray& output,
                                                                           const QString& targetDisk)
{
    const auto root = platform::PropertyList::parseDictionary(output);
    if (!root)
        return {};
    const auto snapshots = root->array(QStringLiteral("Snapshots"));
    if (!snapshots)
        return {};
    std::vector<APFSSnapshotItem> items;
    // One entry that is not a dictionary rejects the whole listing. The loop after this one relies
    // on that check when it dereferences each conversion without testing it.
    for (const platform::PropertyListValue& value : *snapshots) {
        if (!value.toDictionary())
            return {};
    }
    for (const platform::PropertyListValue& value : *snapshots) {
        const platform::PropertyListDictionary entry = *value.toDictionary();
        APFSSnapshotItem item;
        item.name = entry.string(QStringLiteral("SnapshotName")).value_or(QString());
        item.uuid = entry.string(QStringLiteral("SnapshotUUID"));
        // The fallback applies only when the UUID is absent. An empty UUID is kept as the id,
        // though deletion will not use it.
        item.id = item.uuid.value_or(item.name);
        item.xid = entry.integer(QStringLiteral("SnapshotXID"));
        item.creationDate = parseDateFromName(item.name);
        item.isPurgeable = entry.boolean(QStringLiteral("Purgeable")).value_or(false);
        item.type = APFSSnapshotTypes::classify(item.name);
        item.targetDisk = targetDisk;
        items.push_back(std::move(item));
    }
    return items;
}

std::vector<APFSSnapshotItem> APFSSnapshotsManager::parseTmutilSnapshots(const QByteArray& output,
                                                                         const QString& targetDisk)
{
    const std::optional<QString> text = platform::PlainText::decodeUtf8Strictly(output);
    if (!text)
        return {};
    std::vector<APFSSnapshotItem> items;
    // Trimming comes before the prefix test, so indented names still match. Headings and merged
    // error text that lack the prefix are skipped.
    for (const QString& line : text->split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (!name.startsWith(QLatin1String("com.apple.")))
            continue;
        APFSSnapshotItem item;
        item.id = name;
        item.name = name;
        item.creationDate = parseDateFromName(name);
        // Only the name is taken from this listing, so the flag is set outright, and UUID and
        // transaction id stay absent. Such an item can therefore be deleted only through the Time
        // Machine tool.
        item.isPurgeable = true;
        item.type = APFSSnapshotTypes::classify(name);
        item.targetDisk = targetDisk;
        items.push_back(std::move(item));
    }
    return items;
}

std::optional<QDateTime> APFSSnapshotsManager::parseDateFromName(const QString& name)
{
    // "com.apple.TimeMachine.2025-03-07-142200.local" splits into five pieces. The fourth has 10 +
    // 1 + 6 = 17 characters and reads as 7 March 2025, 14:22:00.
    for (const QString& piece : name.split(QLatin1Char('.'))) {
        // The stamp's own length first: the parser would also take shorter numbers.
        if (piece.size() != 17)
            continue;
        const QDateTime moment = QDateTime::fromString(piece, QStringLiteral("yyyy-MM-dd-HHmmss"));
        // A piece of the right length may still be no date, so the search goes on to the next
        // piece.
        if (moment.isValid())
            return moment;
    }
    return std::nullopt;
}

APFSSnapshotsManager::Deletion APFSSnapshotsManager::deleteSnapshot(const APFSSnapshotItem& item,
                                                                    ToolRunner& runner)
{
    const QStringList pieces = item.name.split(QLatin1Char('.'));
    // In a name that begins with the prefix, the stamp is the fourth piece, and the size test
    // keeps index 3 within range.
    if (item.name.contains(QLatin1String("com.apple.TimeMachine.")) && pieces.size() >= 4) {
        // The tool gets the stamp, not the full name. If it cannot start or fails, control falls
        // through to the APFS route instead of returning an error.
        if (runTool(runner, timeMachineTool, {QStringLiteral("deletelocalsnapshots"), pieces[3]}).succeeded())
            return {true, {}};
    }
    // Without a usable UUID the APFS tool is not run, and the general failure text below is
    // returned.
    if (item.uuid && !item.uuid->isEmpty()) {
        const ToolResult apfs = runTool(runner, apfsTool,
                                        {QStringLiteral("apfs"), QStringLiteral("deleteSnapshot"),
                                         item.targetDisk, QStringLiteral("-uuid"), *item.uuid});
        // A start failure returns its own text, whereas a tool that ran and failed ends in the
        // general message.
        if (!apfs.launched)
            return {false, apfs.launchError};
        if (apfs.succeeded())
            return {true, {}};
    }
    return {false, t("snapshotsDeleteFailed"_key)};
}

APFSSnapshotsManager::Deletion APFSSnapshotsManager::deleteSnapshot(const APFSSnapshotItem& item)
{
    return deleteSnapshot(item, ToolRunner::system());
}

APFSSnapshotsManager::BulkDeletion APFSSnapshotsManager::deleteAllTimeMachineSnapshots(ToolRunner& runner)
{
    const ToolResult result =
        runTool(runner, timeMachineTool, {QStringLiteral("deletelocalsnapshots"), QStringLiteral("/")});
    // A count of 0 with an error means the tool never ran; 0 with an empty error means it ran but
    // reported no deletion.
    if (!result.launched)
        return {0, result.launchError};
    return {countDeletedLines(result.standardOutput), {}};
}

APFSSnapshotsManager::BulkDeletion APFSSnapshotsManager::deleteAllTimeMachineSnapshots()
{
    return deleteAllTimeMachineSnapshots(ToolRunner::system());
}

int APFSSnapshotsManager::countDeletedLines(const QByteArray& output)
{
    // Undecodable output is treated as empty text, so it counts as 0 deletions.
    const QString text = platform::PlainText::decodeUtf8Strictly(output).value_or(QString());
    int count = 0;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        // Counts lines, not occurrences: two lines with the phrase and one other line give 2.
        if (line.contains(QLatin1String("Deleted local snapshot")))
            ++count;
    }
    return count;
}

} // namespace zelvix
