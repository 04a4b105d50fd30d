/*
 * Photographs the privacy cleaner while scanning, with a list, asking for confirmation and with
 * nothing found. Real scanners are used, but their scan and removal functions are replaced: the
 * scan waits a set time and returns a prepared list, and the removal does nothing. The list takes
 * its rules from the application's own trace table, so only sizes and counts are made up here.
 * Demo owns the scanners and is kept alive by the screens' callbacks.
 */
#include "PrivacyCleanerScreenshots.h"

#include "PrivacyScanner.h"
#include "sweepers/PrivacyTraceTable.h"
#include "ScreenshotSteps.h"

#include <QQuickItem>
#include <QThread>

#include <memory>

namespace zelvix {
namespace {

/// The table's rows as a machine with two browsers and a busy shell has them.
std::vector<PrivacyItem> sampleTraces()
{
    struct Sample
    {
        const char* id;
        std::int64_t bytes;
        int count;
    };
    const Sample samples[] = {
        {"chrome_cache", 412300000, 1843},  {"chrome_history", 38200000, 1},   {"chrome_cookies", 2100000, 1},
        {"firefox_cache", 268400000, 2},    {"system_recent_items", 184000, 6}, {"system_quicklook_cache", 96500000, 1},
        {"cli_shell_history", 1250000, 3},
    };
    std::vector<PrivacyItem> items;
    // Rows follow the order of the samples, not of the table. A sample whose id matches no rule is
    // dropped without a message, so a renamed rule makes the list shorter.
    for (const Sample& sample : samples) {
        for (const PrivacyTraceRule& rule : PrivacyTraceTable::fileRules()) {
            if (rule.id != QLatin1String(sample.id))
                continue;
            PrivacyItem item = PrivacyTraceTable::itemOf(rule);
            item.sizeBytes = sample.bytes;
            item.count = sample.count;
            items.push_back(item);
        }
    }
    // The clipboard has a rule of its own outside fileRules(), so the loop above cannot supply it.
    PrivacyItem clipboard = PrivacyTraceTable::itemOf(PrivacyTraceTable::clipboardRule());
    clipboard.sizeBytes = PrivacyTraceTable::clipboardSizeBytes;
    clipboard.count = 4;
    items.push_back(clipboard);
    return items;
}

/// The run's own scanners, each listing what it is given and removing nothing.
struct Demo
{
    std::vector<std::unique_ptr<PrivacyScanner>> scanners;

    QVariantMap scannerWith(std::vector<PrivacyItem> items, std::chrono::milliseconds scanTime)
    {
        PrivacyScanner::Services services;
        // The list and the delay are captured by copy, because the scan runs after scannerWith()
        // may have returned and can run again.
        services.scanTraces = [items, scanTime](const PrivacyScanInputs&) {
            QThread::msleep(std::uint64_t(scanTime.count()));
            return items;
        };
        services.removeTraces = [](const std::vector<PrivacyItem>&, const QString&) { return std::int64_t(0); };
        scanners.push_back(std::make_unique<PrivacyScanner>(services));
        return {{QStringLiteral("scanner"), QVariant::fromValue<QObject*>(scanners.back().get())}};
    }
};

} // namespace

void PrivacyCleanerScreenshots::add(ScreenshotRun& run)
{
    using namespace std::chrono_literals;
    auto demo = std::make_shared<Demo>();
    const QString url = QStringLiteral("qrc:/zelvix/qml/Sweepers/PrivacyCleanerView.qml");

    ScreenshotSteps::Screen traces{url, [demo] { return demo->scannerWith(sampleTraces(), 2500ms); }, {}};
    // Taken at 700 ms, well inside the 2500 ms scan. The wait of 2500 ms that follows brings the
    // total to 3200 ms, so the scan has ended before the list is touched.
    traces.steps.push_back({700, {}, QStringLiteral("privacy-scanning")});
    // Every language's image shows the list from its top.
    traces.steps.push_back({2500, {}, {}});
    traces.steps.push_back({300,
                            [](QQuickItem* root) {
                                if (QQuickItem* list = ScreenshotSteps::find(root, QStringLiteral("privacyList")))
                                    list->setProperty("contentY", 0);
                            },
                            QStringLiteral("privacy-list")});
    // Opens the dialog by setting the view's property, so no clean is started.
    traces.steps.push_back({900, [](QQuickItem* root) { root->setProperty("showConfirmDialog", true); },
                            QStringLiteral("privacy-confirmation")});

    // An empty result with no delay goes straight to the state with nothing to clean.
    ScreenshotSteps::Screen clean{url, [demo] { return demo->scannerWith({}, 0ms); }, {}};
    clean.steps.push_back({900, {}, QStringLiteral("privacy-empty")});

    ScreenshotSteps::add(run, {traces, clean});
}

} // namespace zelvix
