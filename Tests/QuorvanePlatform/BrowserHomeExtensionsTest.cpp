/*
 * Checks that the extension scanner looks into each browser home the platform table lists, whether
 * native, Snap or Flatpak. One list of homes drives both tests: the first compares it with the
 * table, and the second plants a single extension in each home and scans for it. Because the first
 * fails when the list and the table differ, a home added to the table needs a row here, which then
 * gets it scanned by the second.
 */
#include "AuditorFixture.h"
#include "BrowserExtensionScanner.h"
#include "BrowserHomes.h"

#include <QSet>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::AuditorFixture;

// The home is relative to the user's home folder. The second field is the browser the scanner must
// report, which is not always the product itself: Chromium and Vivaldi homes are reported as
// chrome.
struct HomeCase
{
    const char* home;
    BrowserType shownAs;
};

// One case for each kind of home: a browser's own folder, its Snap's and its Flatpak's.
const HomeCase kHomes[] = {
    {".mozilla/firefox", BrowserType::firefox},
    {"snap/firefox/common/.mozilla/firefox", BrowserType::firefox},
    {".var/app/org.mozilla.firefox/.mozilla/firefox", BrowserType::firefox},
    {".config/chromium", BrowserType::chrome},
    {".var/app/org.chromium.Chromium/config/chromium", BrowserType::chrome},
    {"snap/chromium/common/chromium", BrowserType::chrome},
    {".config/google-chrome", BrowserType::chrome},
    {".var/app/com.google.Chrome/config/google-chrome", BrowserType::chrome},
    {".config/BraveSoftware/Brave-Browser", BrowserType::brave},
    {".var/app/com.brave.Browser/config/BraveSoftware/Brave-Browser", BrowserType::brave},
    {"snap/brave/current/.config/BraveSoftware/Brave-Browser", BrowserType::brave},
    {".config/microsoft-edge", BrowserType::edge},
    {".var/app/com.microsoft.Edge/config/microsoft-edge", BrowserType::edge},
    {".config/vivaldi", BrowserType::chrome},
    {".var/app/com.vivaldi.Vivaldi/config/vivaldi", BrowserType::chrome},
};

// The ending is the same for the native, Snap and Flatpak homes of Firefox, and it chooses which
// profile layout the test writes.
bool isFirefoxHome(const QString& home)
{
    return home.endsWith(QLatin1String(".mozilla/firefox"));
}

// The Guard reads its browsers from the table the privacy scan reads: a home the table gains is
// scanned without a second list to update.
TEST(BrowserHomeExtensions, TheCasesAreTheHomesOfTheOneTable)
{
    // Sets make order irrelevant, while a home present on only one side still fails the
    // comparison.
    QSet<QString> cases;
    for (const HomeCase& c : kHomes)
        cases.insert(QString::fromLatin1(c.home));
    QSet<QString> table;
    for (const platform::LinuxBrowser& browser : platform::linuxBrowsers())
        for (const platform::BrowserHome& home : browser.homes)
            table.insert(home.profiles);
    EXPECT_EQ(cases, table);
}

TEST(BrowserHomeExtensions, AnExtensionIsFoundInEveryHome)
{
    for (const HomeCase& c : kHomes) {
        SCOPED_TRACE(c.home);
        // A new fixture for each home keeps earlier plants out of the scan, so exactly one item is
        // expected.
        AuditorFixture fixture;
        const QString home = QString::fromLatin1(c.home);
        if (isFirefoxHome(home)) {
            // IsRelative=1 makes the path relative to the folder of profiles.ini, so the profile
            // is p.default inside this home.
            fixture.writeHome(home + "/profiles.ini", "[Profile0]\nIsRelative=1\nPath=p.default\n");
            // The add-on has an id but no name, so the expected name below is the id.
            fixture.writeHome(home + "/p.default/extensions.json",
                              R"({"addons": [{"id": "planted@example", "active": true}]})");
        } else {
            // The folder is called planted and the manifest says planted@example, so the expected
            // name can only come from the manifest.
            fixture.writeHome(home + "/Default/Extensions/planted/1.0_0/manifest.json",
                              R"({"name": "planted@example", "version": "1.0"})");
        }
        const QList<BrowserExtensionItem> items = BrowserExtensionScanner(fixture.paths()).scanAllBrowsers();
        // Stops the test before items[0] is read from an empty list; the homes after a failing one
        // are then not tried.
        ASSERT_EQ(items.size(), 1);
        EXPECT_EQ(items[0].name, QStringLiteral("planted@example"));
        EXPECT_EQ(items[0].browser, c.shownAs);
        EXPECT_TRUE(items[0].directoryURL.toLocalFile().startsWith(fixture.home() + "/" + home));
    }
}

} // namespace
} // namespace zelvix
