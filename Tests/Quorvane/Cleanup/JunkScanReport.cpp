// Prints what the junk scan finds in this user's home folder, category by category, and the
// space-hog zones. Reads only: nothing is moved or removed. A tool for developers, not a test.

#include "cleanup/DiskHogScanner.h"
#include "cleanup/DiskScanner.h"
#include "cleanup/JunkItemSet.h"
#include "texts/LocalizedKey.h"

#include "ByteCountFormatter.h"

#include <QCoreApplication>

#include <cstdio>

using namespace zelvix;

namespace {

// The text behind qPrintable lives only until the end of the statement, so it is passed straight
// to fputs and not kept in a variable.
void print(const QString& line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stdout);
}

QString bytes(std::int64_t count)
{
    return QString::number(count) + QStringLiteral(" B (") + platform::formatByteCount(count) + QLatin1Char(')');
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const DiskScanner scanner;
    std::vector<DiskScanItem> estimate;
    // The callback also runs for a category with no finds, with an empty optional and its index.
    // The estimate is read right after this call, so it relies on the callbacks having run by
    // then.
    scanner.scanIncrementally([&](std::optional<DiskScanCategory> category, int index) {
        if (!category) {
            print(QStringLiteral("%1. (nothing)").arg(index));
            return;
        }
        // The index is filled in first and the other four values in one call, so a percent sign
        // inside an inserted text is not taken for a placeholder.
        print(QStringLiteral("%1. %2 [%3]%4: %5")
                  .arg(index)
                  .arg(category->id, LocalizedKeys::rawValue(category->titleKey),
                       category->selectedByDefault ? QStringLiteral(" selected") : QString(),
                       bytes(category->sizeBytes())));
        for (const DiskScanItem& item : category->items)
            print(QStringLiteral("     %1  %2  %3").arg(bytes(item.sizeBytes), item.label(), item.path()));
        // Categories not selected by default are printed but stay out of the estimate.
        if (category->selectedByDefault)
            estimate.insert(estimate.end(), category->items.begin(), category->items.end());
    });
    print(QStringLiteral("Junk estimate (each path once): ") + bytes(JunkItemSet::countedOnceBytes(estimate)));
    print(QStringLiteral("Space hogs:"));
    for (const DiskHogZone& zone : DiskHogScanner().performDeepScan()) {
        print(QStringLiteral("  %1 %2").arg(zone.id, bytes(zone.totalBytes)));
        for (const DiskScanItem& item : zone.items)
            print(QStringLiteral("     %1  %2").arg(bytes(item.sizeBytes), item.label()));
    }
    return 0;
}
