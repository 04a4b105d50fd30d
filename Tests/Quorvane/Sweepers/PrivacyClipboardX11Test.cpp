// The clipboard row against a real X clipboard that another client owns.

#include "EventWait.h"
#include "PrivacyScanner.h"
#include "SystemPasteboard.h"

#include <QGuiApplication>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelvix;
using namespace zelvix::test;

namespace {

/// Runs xclip while this process keeps answering the X server.
QByteArray xclip(const QStringList& arguments, const QByteArray& input = {})
{
    QProcess process;
    process.start(QStringLiteral("xclip"), arguments);
    if (!process.waitForStarted(5000))
        return "not started";
    process.write(input);
    process.closeWriteChannel();
    waitUntil([&process] { return process.state() == QProcess::NotRunning; }, std::chrono::seconds(10));
    return process.readAllStandardOutput();
}

} // namespace

TEST(PrivacyClipboardX11Test, CleaningTheClipboardRowEmptiesTheXClipboard)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QTemporaryDir home;
    SystemPasteboard& pasteboard = SystemPasteboard::shared();
    xclip({"-selection", "clipboard", "-i"}, "copied elsewhere");
    ASSERT_TRUE(waitUntil([&] { return pasteboard.string() == QStringLiteral("copied elsewhere"); }));

    PrivacyScanner::Services services;
    services.homeDirectory = home.path();
    services.checkFullDiskAccess = [] { return false; };
    services.pasteboard = &pasteboard;
    PrivacyScanner scanner(services);
    QSignalSpy scanned(&scanner, &PrivacyScanner::scanFinished);
    scanner.scan();
    ASSERT_TRUE(waitUntil([&] { return scanned.count() == 1; }));
    const auto clipboard = std::find_if(scanner.items().cbegin(), scanner.items().cend(),
                                        [](const PrivacyItem& item) { return item.id == "system_clipboard"; });
    ASSERT_NE(clipboard, scanner.items().cend());
    EXPECT_GE(clipboard->count, 1);

    scanner.setSelectedItemIDs({"system_clipboard"});
    QSignalSpy cleaned(&scanner, &PrivacyScanner::cleanFinished);
    scanner.cleanSelected();
    ASSERT_TRUE(waitUntil([&] { return cleaned.count() == 1 && !scanner.isScanning(); }));
    // Emptying the clipboard frees nothing on the disk, so it adds nothing to the freed figure.
    EXPECT_EQ(scanner.lastFreedBytes(), 0);
    EXPECT_TRUE(xclip({"-selection", "clipboard", "-o"}).isEmpty());
    EXPECT_TRUE(pasteboard.types().isEmpty());
    // The rescan finds no clipboard row any more.
    EXPECT_TRUE(std::none_of(scanner.items().cbegin(), scanner.items().cend(),
                             [](const PrivacyItem& item) { return item.id == "system_clipboard"; }));
}
