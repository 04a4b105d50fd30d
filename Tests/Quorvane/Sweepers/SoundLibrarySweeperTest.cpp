/*
 * Runs the sound library scan and removal over a file tree in which "sys" stands for the system
 * root and "home" for the user's home. The tests plant files, pass the sweeper a scanned or
 * hand-made record, and compare the returned error, the requests noted by fx.privileged and what
 * is left on disk. Removal tries the Trash first; a system library that the Trash refuses goes on
 * to the administrator's helper, while one in the home stops there. fx.sounds(true) gives a
 * sweeper whose Trash refuses, which is how the tests reach the second route.
 */
#include "MediaSweepersFixture.h"

#include "ByteListing.h"
#include "InLanguage.h"
#include "OddNamesFixture.h"
#include "preferences/Settings.h"

#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// The two system paths start with a slash and follow "sys" or go through fx.sys(); userGarageBand
// has none because it is joined to the home folder.
const QString logic = QStringLiteral("/Library/Application Support/Logic");
const QString mainStage = QStringLiteral("/Library/Application Support/MainStage");
const QString userGarageBand = QStringLiteral("Library/Application Support/GarageBand");

class SoundLibrarySweeperTest : public ::testing::Test
{
protected:
    MediaSweepersFixture fx;

    /// A selected record of the library at `url` as it is now.
    SoundLibraryItem item(const QString& url) const
    {
        // The 2000000 bytes are only a claim of the record. The helper test removes a 10-byte file
        // through such a record and expects removedBytes to be 10.
        SoundLibraryItem made{url, QStringLiteral("x"), url, 2000000, {}, true};
        // The listing is taken during this call, so the files must be planted before item() runs.
        // A path that cannot be listed keeps the default value and still yields a record to pass
        // on.
        if (const auto listed = platform::RemovalCandidate::listed(platform::NativePath::fromText(url)))
            made.listed = *listed;
        return made;
    }
};

TEST_F(SoundLibrarySweeperTest, ScanListsLibrariesAboveAMegabyteLargestFirstInTableOrder)
{
    EXPECT_TRUE(fx.sounds().scanSoundLibraries().empty());
    // At exactly 1000000 bytes this library stays off the list, while the two with 1000001 get on
    // it: the limit itself is excluded.
    fx.tree.makeFile("sys/Library/Audio/Apple Loops/Apple/loop.caf", 1000000);
    fx.tree.makeFile("sys" + logic + "/Impulses/a.wav", 1000001);
    fx.tree.makeFile("sys" + mainStage + "/b.patch", 1000001);
    // These bytes lie under the hidden folder .cache, which the scan leaves out of the size. If
    // they counted, this location would be the largest and the list would hold four entries.
    fx.tree.makeFile("sys/Library/Application Support/GarageBand/Learn to Play/.cache/lesson", 9000000);
    // A location that is a plain file is measured by its own length.
    fx.tree.makeFile("home/" + userGarageBand, 2000000);

    // Names and descriptions are read in the interface language of the scan.
    Settings::shared().setLanguage(AppLanguage::polish);
    const auto libraries = fx.sounds().scanSoundLibraries();
    // The Polish list is kept across this switch and read only afterwards, so its texts must have
    // been fixed during the scan, not looked up when they are read.
    Settings::shared().setLanguage(AppLanguage::english);
    const auto english = fx.sounds().scanSoundLibraries();
    ASSERT_EQ(english.size(), 3u);
    EXPECT_EQ(english[0].name, "Local GarageBand templates");
    EXPECT_EQ(english[0].description, "Project templates and music lessons in the user's profile");
    EXPECT_EQ(english[2].name, "MainStage Content");
    ASSERT_EQ(libraries.size(), 3u);
    EXPECT_EQ(libraries[0].name, "Lokalne szablony GarageBand");
    EXPECT_EQ(libraries[0].url, fx.home(userGarageBand));
    EXPECT_EQ(libraries[0].id, libraries[0].url);
    EXPECT_EQ(libraries[0].sizeBytes, 2000000);
    EXPECT_EQ(libraries[0].description, "Szablony projektów i lekcje muzyczne w profilu użytkownika");
    EXPECT_FALSE(libraries[0].isSelected);
    // Logic and MainStage tie at 1000001 bytes, so size cannot order them; the table's order
    // decides the tie.
    EXPECT_EQ(libraries[1].name, "Zasoby Logic Pro / Studio Content");
    EXPECT_EQ(libraries[1].url, fx.sys(logic));
    EXPECT_EQ(libraries[2].name, "Zasoby MainStage");
}

TEST_F(SoundLibrarySweeperTest, RemovalGoesToTheTrashFirst)
{
    const QString user = fx.tree.makeFile("home/Library/Audio/Apple Loops/u.caf", 10);
    const QString system = fx.tree.makeFile("sys" + logic + "/a.wav", 10);
    auto sweeper = fx.sounds();
    EXPECT_EQ(sweeper.removeLibrary(item(fx.home("Library/Audio/Apple Loops"))).error, std::nullopt);
    EXPECT_EQ(sweeper.removeLibrary(item(fx.sys(logic))).error, std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(user));
    EXPECT_FALSE(QFileInfo::exists(system));
    // The Trash accepts here, so even the library below the system root leaves without a request
    // for administrator rights.
    EXPECT_TRUE(fx.privileged.requests.empty());
}

TEST_F(SoundLibrarySweeperTest, RefusedUserLibraryFailsWithTheTrashErrorAndNoPrompt)
{
    const InLanguage polish(AppLanguage::polish);
    const QString library = fx.tree.makeDir("home/Library/Audio/Apple Loops");
    // A library in the home has no second route: the refusal by the Trash is the final answer, and
    // the folder stays where it was.
    const auto error = fx.sounds(true).removeLibrary(item(library)).error;
    ASSERT_TRUE(error);
    EXPECT_EQ(*error, SoundLibraryError::trashRefused(library));
    // The error is made from the whole path, but its text shows just the last component.
    EXPECT_EQ(error->description, "Nie można przenieść „Apple Loops” do Kosza.");
    EXPECT_TRUE(fx.privileged.requests.empty());
    EXPECT_TRUE(QFileInfo::exists(library));
}

TEST_F(SoundLibrarySweeperTest, RefusedSystemLibraryIsRemovedByTheHelperByItsLogicalPath)
{
    // A folder name holding ', " and \ reaches the daemon unchanged: no shell reads it.
    const QString name = QStringLiteral("It's \"big\" \\ pack");
    const QString library = fx.tree.makeFile("sys" + logic + "/" + name + "/a.wav", 10);
    const QString folder = fx.sys(logic + "/" + name);
    const QString sibling = fx.tree.makeFile("sys" + logic + "/keep.wav", 10);
    // The daemon is rooted at the tree's "sys" folder, so a logical path such as /Library/... is
    // resolved inside the tree and not on the machine that runs the test.
    HelperOneShotRun daemon(platform::ToolRunner::system(), oneShotDaemonOver(fx.sys(QString())));
    // This stores the address of a local, so the daemon has to outlive the removal. With forward
    // set, the request is really carried out and the files can be checked afterwards.
    fx.privileged.forward = &daemon;

    const auto removal = fx.sounds(true).removeLibrary(item(folder));
    ASSERT_EQ(removal.error, std::nullopt);
    EXPECT_EQ(removal.removedBytes, 10);
    ASSERT_EQ(fx.privileged.requests.size(), 1u);
    EXPECT_EQ(fx.privileged.requests[0].method, HelperProtocol::Method::removeSystemItem);
    // The record holds the path inside the tree, but the request carries it without the "sys"
    // root, as a single argument with its quotes and backslash intact.
    EXPECT_EQ(fx.privileged.requests[0].arguments, QStringList{logic + "/" + name});
    EXPECT_FALSE(QFileInfo::exists(library));
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_TRUE(QFileInfo::exists(sibling));
}

TEST_F(SoundLibrarySweeperTest, AFolderSwappedForALinkAfterTheCheckSendsTheRootRemovalNowhere)
{
    const InLanguage polish(AppLanguage::polish);
    const QString library = fx.tree.makeFile("sys" + logic + "/Pack/a.wav", 10);
    // The link target has a Pack of its own, so once the parent is swapped the old path leads to a
    // folder that exists. A removal that followed the link would delete keep.wav.
    const QString elsewhere = fx.tree.makeFile("elsewhere/Pack/keep.wav", 10);
    const QStringList before = byteListing(fx.tree.path("elsewhere"));
    HelperOneShotRun daemon(platform::ToolRunner::system(), oneShotDaemonOver(fx.sys(QString())));
    fx.privileged.forward = &daemon;
    // Between the sweeper's check and the daemon's walk, the library's parent becomes a link.
    fx.privileged.beforeForwarding = [&] {
        // The rename must come first to free the name for the link. An ASSERT that fails in here
        // leaves only the lambda, not the test.
        ASSERT_TRUE(QDir().rename(fx.sys(logic), fx.sys(logic) + " (moved)"));
        ASSERT_TRUE(QFile::link(fx.tree.path("elsewhere"), fx.sys(logic)));
    };

    const auto error = fx.sounds(true).removeLibrary(item(fx.sys(logic + "/Pack"))).error;
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, SoundLibraryError::notAuthorizedCode);
    EXPECT_EQ(error->description, "Błąd operacji: " + logic + "/Pack");
    EXPECT_EQ(byteListing(fx.tree.path("elsewhere")), before);
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
    // The original folder, now under its new name, must survive as well: the refused removal takes
    // neither the link's target nor the moved library.
    EXPECT_TRUE(QFileInfo::exists(fx.sys(logic) + " (moved)/Pack/a.wav"));
    Q_UNUSED(library);
}

TEST_F(SoundLibrarySweeperTest, AdministratorOutcomesBecomeTheirErrors)
{
    const InLanguage polish(AppLanguage::polish);
    const QString folder = fx.tree.makeDir("sys" + mainStage);
    using Status = PrivilegedOperations::Outcome::Status;
    struct Case
    {
        PrivilegedOperations::Outcome outcome;
        // Empty means that the removal is expected to succeed.
        std::optional<SoundLibraryError> error;
    };
    // The three failures share code 401 and differ only in their text; the text of a failed
    // outcome is passed on word for word.
    const Case cases[] = {
        {PrivilegedOperations::Outcome::done(), std::nullopt},
        {{Status::cancelled, std::nullopt}, SoundLibraryError{401, "Autoryzacja została anulowana."}},
        {{Status::notAuthorized, std::nullopt}, SoundLibraryError{401, "Brak uprawnień administratora"}},
        {PrivilegedOperations::Outcome::failed(QStringLiteral("Błąd operacji: x")),
         SoundLibraryError{401, "Błąd operacji: x"}},
    };
    for (const Case& c : cases) {
        // No forward is set in this test, so fx.privileged answers with this outcome and no daemon
        // runs.
        fx.privileged.outcome = c.outcome;
        EXPECT_EQ(fx.sounds(true).removeLibrary(item(folder)).error, c.error) << int(c.outcome.status);
    }
    // The fixture lives through the whole loop, so the requests add up: one for each of the four
    // cases, the cancelled one included.
    EXPECT_EQ(fx.privileged.requests.size(), 4u);
}

TEST_F(SoundLibrarySweeperTest, PathsOutsideTheLibrariesOrThroughLinksAreRefusedUntouched)
{
    const InLanguage polish(AppLanguage::polish);
    const QString outside = fx.tree.makeFile("sys/Users/Shared/music/a.wav", 10);
    const QString appended = fx.tree.makeFile("sys" + logic + "X/a.wav", 10);
    const QString linkTarget = fx.tree.makeFile("elsewhere/Pack/a.wav", 10);
    // Both links lead to a folder that really holds Pack, so the paths through them exist and are
    // refused for the link, not for being missing.
    fx.tree.makeLink("sys" + mainStage, fx.tree.path("elsewhere"));
    fx.tree.makeLink("home/Library/Audio", fx.tree.path("elsewhere"));
    // Logic with an X appended shares the text of an allowed path, so a plain prefix comparison
    // would let it in. The last entry climbs from Logic to Application Support, then Library, then
    // the root, and so ends at /Users/Shared/music.
    const QStringList refused = {fx.sys("/Users/Shared/music"),
                                 fx.sys(logic + "X"),
                                 fx.sys(mainStage + "/Pack"),
                                 fx.sys(mainStage),
                                 fx.home("Library/Audio/Pack"),
                                 fx.home(),
                                 fx.sys(logic + "/../../../Users/Shared/music")};
    for (const QString& path : refused) {
        // The Trash refuses in this sweeper, so a path that passed the check would end in a Trash
        // error or a helper request. Code 403 and the empty request list show that the check comes
        // before both.
        const auto error = fx.sounds(true).removeLibrary(item(path)).error;
        ASSERT_TRUE(error) << path.toStdString();
        EXPECT_EQ(error->code, 403) << path.toStdString();
        EXPECT_EQ(error->description, "Ścieżka poza dozwolonym zakresem bibliotek audio");
    }
    EXPECT_TRUE(fx.privileged.requests.empty());
    EXPECT_TRUE(fx.trashed().isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(appended));
    EXPECT_TRUE(QFileInfo::exists(linkTarget));
}


TEST_F(SoundLibrarySweeperTest, RemovalTakesExactlyTheListedLibraryAndCountsWhatLeft)
{
    const QString loops = QStringLiteral("Library/Audio/Apple Loops");
    struct Case
    {
        const char* name;
        /// What happens to the library between the scan and the removal.
        std::function<void(const QString& library)> since;
        // True when the library is expected to leave; otherwise the removal must fail and take
        // nothing.
        bool moves;
    };
    // The first case is the control. The others change the library after the scan: one more entry,
    // a different folder at the same path, or nothing there at all.
    const Case cases[] = {
        {"unchanged", [](const QString&) {}, true},
        {"an entry added beside the listed ones",
         [](const QString& library) { QFile(library + "/new.caf").open(QIODevice::WriteOnly); }, false},
        {"replaced by another folder of the name",
         [](const QString& library) {
             ASSERT_TRUE(QDir().rename(library, library + " (old)"));
             ASSERT_TRUE(QDir().mkpath(library));
         },
         false},
        {"gone",
         [](const QString& library) {
             // remove_all returns the number of entries deleted, so a count above zero proves that
             // the library was there to lose.
             ASSERT_GT(std::filesystem::remove_all(QFile::encodeName(library).toStdString()), 0u);
         },
         false},
    };
    for (const Case& c : cases) {
        // Each case gets its own tree, so changes made by one cannot reach the next; the fixture's
        // fx is not used here.
        MediaSweepersFixture home;
        const QByteArray library = QFile::encodeName(home.tree.makeDir("home/" + loops));
        home.tree.makeFile("home/" + loops + "/pack/loop.caf", 2000000);
        home.tree.makeFile("home/" + loops + "/.index/cache", 3000);
        OddNames::plant(library, OddNames::distinctContents);
        // Outside the libraries: the same odd names, never proposed.
        const QByteArray other = QFile::encodeName(home.tree.makeDir("home/Library/Audio/Other"));
        OddNames::plant(other, OddNames::distinctContents);
        const auto found = home.sounds().scanSoundLibraries();
        ASSERT_EQ(found.size(), 1u) << c.name;
        c.since(home.home(loops));
        // The snapshot is taken after the case's change, so whatever that change removed is not
        // counted as the sweeper's work.
        const QStringList before = byteListing(home.home());

        // The record still describes the library as it was scanned, before the change. That
        // difference is what the removal has to notice.
        const auto removal = home.sounds().removeLibrary(found[0]);

        const QStringList gone = linesGone(before, byteListing(home.home()));
        EXPECT_EQ(removal.removedBytes, listedBlocks(gone)) << c.name;
        if (c.moves) {
            EXPECT_EQ(removal.error, std::nullopt) << c.name;
            // The lines that vanished must be those of the library and no others, so the Other
            // folder beside it, with the same odd names, has to be still complete.
            EXPECT_EQ(gone, linesAt(before, {loops})) << c.name;
            // The scan left the 3000 bytes in .index out of the size, but they go with the folder,
            // so more bytes leave than the record states.
            EXPECT_GT(listedFileBytes(gone), found[0].sizeBytes) << "hidden files left too";
        } else {
            // The Trash of this sweeper does not refuse by itself; the same error is reported when
            // the library no longer matches its listing.
            EXPECT_EQ(removal.error, SoundLibraryError::trashRefused(home.home(loops))) << c.name;
            EXPECT_TRUE(gone.isEmpty()) << c.name << gone.join('\n').toStdString();
        }
    }
}

} // namespace
