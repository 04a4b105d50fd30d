/*
 * Runs the leftovers scan over a temporary tree with a system part and a home part, under a fixed
 * clock, so that size and age limits can be tested to the byte and the second. Tests plant
 * candidate folders and app bundles, scan, and compare the folder names in the order returned,
 * which covers filtering and sorting together. The name matching and the display names are also
 * tested directly, without a tree.
 */
#include "TreeFixture.h"

#include "maintenance/AppLeftoversInspector.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::TreeFixture;
using namespace std::chrono_literals;

namespace {

using Clock = std::chrono::system_clock;
using Kind = AppLeftoverItem::LeftoverKind;

class AppLeftoversInspectorTest : public ::testing::Test
{
protected:
    // A fixed instant, handed to the inspector as its clock. With the real time, the checks at the
    // cutoff and one second after it could not be exact.
    static Clock::time_point now() { return Clock::time_point(std::chrono::seconds(1717243200)); }
    // 1209600 seconds are 14 days.
    static Clock::time_point cutoff() { return now() - 1209600s; }

    // Both host roots point into the fixture's tree, so the scan finds planted apps and folders
    // instead of the machine's own. Files may be planted until scanLeftovers is called.
    AppLeftoversInspector inspector() const
    {
        return AppLeftoversInspector(
            platform::HostPaths(tree.path(QStringLiteral("sys")), tree.path(QStringLiteral("home"))),
            &AppLeftoversInspectorTest::now);
    }

    QString support(const QString& name) const
    {
        return QStringLiteral("home/Library/Application Support/") + name;
    }
    QString state(const QString& name) const
    {
        return QStringLiteral("home/Library/Saved Application State/") + name;
    }

    /// A candidate folder holding `size` bytes, last changed at `modified`.
    void candidate(const QString& relative, std::int64_t size, Clock::time_point modified = now() - 30 * 24h)
    {
        // The file comes first: creating an entry changes the folder's own modification time, so
        // setting that time earlier would be undone.
        tree.makeFile(relative + QStringLiteral("/data.bin"), size, modified);
        tree.setModified(relative, modified);
    }

    // Makes a bundle that counts as installed by its folder name. An Info.plist is added when an
    // identifier is given, which lets a test tell a match by name from a match by identifier.
    void installApp(const QString& folder, const QString& name, const QString& identifier = {})
    {
        tree.makeDir(QStringLiteral("%1/%2/Contents/MacOS").arg(folder, name));
        if (identifier.isEmpty())
            return;
        // makeFile returns the path of the empty file, which is then filled. The QFile's
        // destructor closes and flushes it at the end of the function, before a scan reads it.
        QFile plist(tree.makeFile(QStringLiteral("%1/%2/Contents/Info.plist").arg(folder, name), 0));
        ASSERT_TRUE(plist.open(QIODevice::WriteOnly));
        plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                    "\"http://127.0.0.1/DTDs/PropertyList-1.0.dtd\">\n"
                    "<plist version=\"1.0\"><dict><key>CFBundleIdentifier</key><string>" +
                    identifier.toUtf8() + "</string></dict></plist>\n");
    }

    // Keeps the scan's order and cuts each path to its last component, so comparing the list also
    // checks the sorting.
    QStringList names(const std::vector<AppLeftoverItem>& items) const
    {
        QStringList result;
        for (const AppLeftoverItem& item : items)
            result.append(item.path.mid(item.path.lastIndexOf(QLatin1Char('/')) + 1));
        return result;
    }

    TreeFixture tree;
};

TEST_F(AppLeftoversInspectorTest, SizeAndAgeBoundaries)
{
    // The limit for Application Support is 5 MiB, 5 * 1024 * 1024 = 5242880 bytes, and a folder
    // must exceed it: the exact size is left out, one byte more is reported.
    candidate(support(QStringLiteral("Exactly5MiB")), 5242880);
    candidate(support(QStringLiteral("OneByteMore")), 5242881);
    // Age works the other way: a folder changed exactly at the cutoff is old enough, one changed a
    // second later is not.
    candidate(support(QStringLiteral("AtCutoff")), 6000000, cutoff());
    candidate(support(QStringLiteral("SecondLater")), 6000000, cutoff() + 1s);
    // Large and old enough, but a plain file; the scan reports folders.
    tree.makeFile(support(QStringLiteral("LooseFile.bin")), 50000000, now() - 60 * 24h);
    // Saved states have a lower limit, 2 MiB = 2097152 bytes, again to be exceeded. The two
    // spellings of the suffix show that its case does not matter.
    candidate(state(QStringLiteral("com.example.exact.savedState")), 2097152);
    candidate(state(QStringLiteral("com.example.over.savedstate")), 2097153);
    // Size and age would qualify both, but these two places are not scanned.
    candidate(QStringLiteral("home/Library/Preferences/Huge"), 90000000);
    candidate(QStringLiteral("home/Library/Caches/Huge"), 90000000);

    const auto items = inspector().scanLeftovers();
    // Largest first: 6000000, 5242881, 2097153.
    EXPECT_EQ(names(items), (QStringList{QStringLiteral("AtCutoff"), QStringLiteral("OneByteMore"),
                                         QStringLiteral("com.example.over.savedstate")}));
    ASSERT_EQ(items.size(), 3u);
    const AppLeftoverItem& first = items[0];
    EXPECT_EQ(first.kind, Kind::applicationSupport);
    EXPECT_EQ(first.id, first.path);
    EXPECT_EQ(first.url, QUrl::fromLocalFile(first.path));
    EXPECT_EQ(first.sizeBytes, 6000000);
    ASSERT_TRUE(first.lastModified.has_value());
    EXPECT_EQ(first.lastModified->toSecsSinceEpoch(),
              std::chrono::duration_cast<std::chrono::seconds>(cutoff().time_since_epoch()).count());
    EXPECT_EQ(items[2].kind, Kind::savedState);
    // The display name drops the suffix, takes the last part of com.example.over and capitalises
    // it.
    EXPECT_EQ(items[2].appName, QStringLiteral("Over"));
    EXPECT_EQ(AppLeftoverItem::rawValue(items[2].kind), QStringLiteral("Saved Application State"));
}

TEST_F(AppLeftoversInspectorTest, NamesOfInstalledAppsAndSkipPrefixesAreNotReported)
{
    // These bundles have no Info.plist, so only their folder names can match.
    installApp(QStringLiteral("sys/Applications"), QStringLiteral("Sample Editor.app"));
    installApp(QStringLiteral("sys/Applications/Utilities"), QStringLiteral("Nested.app"));
    // The bundle's name matches no candidate; com.example.viewer is recognised through the
    // identifier, whatever its case.
    installApp(QStringLiteral("sys/System/Applications"), QStringLiteral("Whatever.app"),
               QStringLiteral("com.Example.Viewer"));
    installApp(QStringLiteral("home/Applications"), QStringLiteral("Editor.app"));
    // None of these may be reported. "sample-editor" matches despite its hyphen,
    // "com.other.editor" and "editor.helper" match Editor.app by one of their dotted parts, and
    // the remaining ones are dropped by their beginnings, in any case.
    for (const char* name :
         {"Sample Editor", "sample-editor", "com.other.editor", "editor.helper", "GoogleSoftware",
          "MICROSOFT Office", "Quorvane", "zelvix-data", "com.apple.something"})
        candidate(support(QString::fromLatin1(name)), 6000000);
    // Nested.app sits in the Utilities subfolder and does not count as installed, so its folder is
    // reported. The sizes differ by a byte to fix the order.
    candidate(support(QStringLiteral("Nested")), 6000002);
    // A skip prefix applies to the start of the whole name, so "google" after "com." does not
    // protect this folder.
    candidate(support(QStringLiteral("com.google.example")), 6000001);
    candidate(state(QStringLiteral("com.example.viewer.savedState")), 3000000);
    candidate(state(QStringLiteral("com.example.editor.savedState")), 3000000);
    // Reported even though the viewer's identifier also starts with com.example: an installed
    // identifier does not cover its siblings.
    candidate(state(QStringLiteral("com.example.gone.savedState")), 3000000);

    EXPECT_EQ(names(inspector().scanLeftovers()),
              (QStringList{QStringLiteral("Nested"), QStringLiteral("com.google.example"),
                           QStringLiteral("com.example.gone.savedState")}));
}

TEST(AppLeftoversMatchingTest, SignaturesKeepHyphensAndUnderscores)
{
    // The set holds lower-case signatures. A signature's own hyphen is kept, so an underscore in
    // the candidate does not match it, while the same spelling in another case does.
    const QSet<QString> dashed = {QStringLiteral("sample-editor")};
    EXPECT_FALSE(AppLeftoversInspector::isKnownInstalledApp(QStringLiteral("Sample_Editor"), dashed));
    EXPECT_TRUE(AppLeftoversInspector::isKnownInstalledApp(QStringLiteral("Sample-Editor"), dashed));
    // Here the candidate's hyphen or underscore gives way: Sample_Editor can be read as "sample
    // editor" or "sampleeditor".
    const QSet<QString> spaced = {QStringLiteral("sample editor"), QStringLiteral("sampleeditor")};
    EXPECT_TRUE(AppLeftoversInspector::isKnownInstalledApp(QStringLiteral("sample-editor"), spaced));
    EXPECT_TRUE(AppLeftoversInspector::isKnownInstalledApp(QStringLiteral("Sample_Editor"), spaced));
    // One dotted part is enough for a match, but it must be equal as a whole: "example2" is not
    // "example". A name made of dots has no part to compare and matches nothing.
    const QSet<QString> example = {QStringLiteral("example")};
    EXPECT_TRUE(AppLeftoversInspector::isKnownInstalledApp(QStringLiteral("com.example.editor"), example));
    EXPECT_FALSE(AppLeftoversInspector::isKnownInstalledApp(QStringLiteral("example2"), example));
    EXPECT_FALSE(AppLeftoversInspector::isKnownInstalledApp(QStringLiteral(".."), example));
}

TEST(AppLeftoversMatchingTest, DisplayNames)
{
    // A dotted name is shown by its last part, first letters raised and the rest lowered, so
    // myEditor becomes Myeditor. When that part is as short as "io" or "0" the whole name stays as
    // it was, which keeps version numbers intact. An empty part after a closing dot is passed
    // over.
    const std::vector<std::pair<QString, QString>> cases = {
        {QStringLiteral("com.example.myEditor"), QStringLiteral("Myeditor")},
        {QStringLiteral("com.example.editor"), QStringLiteral("Editor")},
        {QStringLiteral("org.foo.io"), QStringLiteral("org.foo.io")},
        {QStringLiteral("Tool 2.0"), QStringLiteral("Tool 2.0")},
        {QStringLiteral("Plain Name"), QStringLiteral("Plain Name")},
        {QStringLiteral("com.vendor.big app"), QStringLiteral("Big App")},
        {QStringLiteral("trailing."), QStringLiteral("Trailing")},
    };
    for (const auto& [name, shown] : cases)
        EXPECT_EQ(AppLeftoversInspector::cleanDisplayName(name), shown) << name.toStdString();
}

TEST_F(AppLeftoversInspectorTest, EqualSizesKeepTheirDiscoveryOrder)
{
    // Planted before Alpha and of equal size, yet expected after it: Application Support is
    // scanned first, and sorting by size must leave ties as they were found.
    candidate(state(QStringLiteral("com.first.savedstate")), 7000000);
    candidate(support(QStringLiteral("Alpha")), 7000000);
    candidate(support(QStringLiteral("Bigger")), 9000000);
    EXPECT_EQ(names(inspector().scanLeftovers()),
              (QStringList{QStringLiteral("Bigger"), QStringLiteral("Alpha"),
                           QStringLiteral("com.first.savedstate")}));
}

TEST_F(AppLeftoversInspectorTest, NothingToExamineGivesNothing)
{
    // The home folder has no Library and the system part is not created at all. Missing places
    // count as empty, not as an error.
    tree.makeDir(QStringLiteral("home"));
    EXPECT_TRUE(inspector().scanLeftovers().empty());
    // Reading a kind back from its stored text gives nullopt for text that names none.
    EXPECT_EQ(AppLeftoverItem::kindFromRawValue(QStringLiteral("WebKit Cache")), Kind::webKit);
    EXPECT_EQ(AppLeftoverItem::kindFromRawValue(QStringLiteral("preferences")), std::nullopt);
}

} // namespace
