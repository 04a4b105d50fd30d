/*
 * Tests how permissions are found out, from single file probes up to the object that publishes the
 * result. Disk access is probed on folder trees built in a temporary directory, or through
 * recorded callbacks that show the order of attempts. The notification and automation checks get a
 * fake center and a scripted runner in place of the real services. The last test follows the
 * manager, which probes once when created and again after each activation, and signals only when
 * the answer differs.
 */
#include "EventWait.h"
#include "FakeNotificationCenter.h"
#include "applife/PermissionsChecker.h"
#include "PermissionsManager.h"
#include "applife/ProtectedPlacesProbe.h"
#include "applife/TCCPermissionsDetector.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

// A throwaway root with a home folder inside, removed together with the object. Each instance has
// its own root, so places made for one case cannot grant access in another.
class FixtureHome
{
public:
    // The home suffix has to match the one folder() and file() put together, or the probe would
    // look elsewhere.
    platform::HostPaths paths() const { return platform::HostPaths(m_root.path(), m_root.path() + "/home"); }
    void folder(const QString& relative) { QDir().mkpath(m_root.path() + "/home/" + relative); }
    void file(const QString& relative)
    {
        const QString path = m_root.path() + "/home/" + relative;
        // Opening a file for writing does not create its parent folders, so they are made first.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        // The assertion works here only because the function returns void. On failure it leaves
        // this function, and the calling test runs on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

private:
    QTemporaryDir m_root;
};

TEST(ProtectedPlacesProbe, NothingReadableAnswersFalse)
{
    FixtureHome home;
    // Readable, but not one of the protected places, so it must not count.
    home.folder("Library/Caches");
    EXPECT_FALSE(ProtectedPlacesProbe(home.paths()).hasFullDiskAccess());
}

TEST(ProtectedPlacesProbe, OneReadablePlaceSuffices)
{
    FixtureHome mail;
    // Each of the three homes holds a single place, so each positive answer rests on that place
    // alone.
    mail.folder("Library/Mail");
    EXPECT_TRUE(ProtectedPlacesProbe(mail.paths()).hasFullDiskAccess());

    FixtureHome database;
    database.file("Library/Application Support/com.apple.TCC/TCC.db");
    EXPECT_TRUE(ProtectedPlacesProbe(database.paths()).hasFullDiskAccess());

    FixtureHome homeKit;
    homeKit.folder("Library/HomeKit");
    EXPECT_TRUE(ProtectedPlacesProbe(homeKit.paths()).hasFullDiskAccess());
}

// Where folders refuse to open, the probe goes on to the files, then to the listings,
// in the table's order, and stops at the first success.
TEST(ProtectedPlacesProbe, TriesTheFourStepsInOrder)
{
    FixtureHome home;
    QStringList attempts;
    QString grantAt;
    // All three callbacks are replaced below, so this run depends on no real file access.
    ProtectedPlacesProbe::Access access;
    // Cut from each recorded path so that the expected entries read relative to the home folder.
    const QString prefix = home.paths().homeDirectory() + QLatin1Char('/');
    auto record = [&](const char* kind) {
        // The kind is copied because it is a parameter of the outer lambda and gone once that
        // returns. The rest is held by reference, so a later change of grantAt takes effect
        // without building new callbacks.
        return [&, kind](const QString& path) {
            // Works on a copy, since remove() changes the string it is called on.
            const QString entry = QLatin1String(kind) + QLatin1Char(' ') + QString(path).remove(prefix);
            attempts << entry;
            return entry == grantAt;
        };
    };
    access.openFile = record("file");
    access.openFolder = record("folder");
    access.folderHasEntries = record("list");

    // Granted at the fourth of the bookmark and history files, so the probe must stop there: 1
    // database, 7 folders and 4 files make 12 attempts, and no listing is tried.
    grantAt = QStringLiteral("file Library/Cookies/Cookies.binarycookies");
    EXPECT_TRUE(ProtectedPlacesProbe(home.paths(), access).hasFullDiskAccess());
    EXPECT_EQ(attempts, (QStringList{
                            "file Library/Application Support/com.apple.TCC/TCC.db",
                            "folder Library/Safari",
                            "folder Library/Mail",
                            "folder Library/Messages",
                            "folder Library/Suggestions",
                            "folder Library/Cookies",
                            "folder Library/PersonalizationPortrait",
                            "folder Library/HomeKit",
                            "file Library/Safari/Bookmarks.plist",
                            "file Library/Safari/History.db",
                            "file Library/Safari/CloudTabs.db",
                            "file Library/Cookies/Cookies.binarycookies",
                        }));

    // The log is shared by all three runs and has to be emptied before each count.
    attempts.clear();
    grantAt = QStringLiteral("list Library/Suggestions");
    EXPECT_TRUE(ProtectedPlacesProbe(home.paths(), access).hasFullDiskAccess());
    // One database, seven folders, five files, then the listings in the same order as the folders.
    // Suggestions is the fourth listing, which gives 17 attempts.
    EXPECT_EQ(attempts.size(), 1 + 7 + 5 + 4);
    EXPECT_EQ(attempts.last(), grantAt);

    attempts.clear();
    grantAt.clear();
    EXPECT_FALSE(ProtectedPlacesProbe(home.paths(), access).hasFullDiskAccess());
    // With every step refused, all seven listings are tried as well, 20 attempts in total.
    EXPECT_EQ(attempts.size(), 1 + 7 + 5 + 7);
}

TEST(ProtectedPlacesProbe, AnEmptyFolderListingDoesNotCount)
{
    FixtureHome home;
    home.folder("Library/Safari");
    const auto real = ProtectedPlacesProbe::Access::real();
    // The folder exists and can be opened, yet an empty listing is no proof of access.
    EXPECT_FALSE(real.folderHasEntries(home.paths().home("Library/Safari")));
    home.file("Library/Safari/History.db");
    EXPECT_TRUE(real.folderHasEntries(home.paths().home("Library/Safari")));
    // A missing folder gives a plain false, like an empty one.
    EXPECT_FALSE(real.folderHasEntries(home.paths().home("Library/Missing")));
}

// Access is granted because no privacy database is kept, not because the probe is skipped:
// where the system keeps one, the protected places decide.
TEST(TCCPermissionsDetector, OnlyASystemWithAPrivacyDatabaseGatesTheProtectedPlaces)
{
    const struct
    {
        const char* name;
        bool privacyDatabase;
        const char* readableFolder;
        bool granted;
        // Tells a grant won by the probe from one given without it, which the result alone cannot:
        // three of the four rows are granted.
        bool probed;
    } cases[] = {
        {"no database, nothing readable", false, nullptr, true, false},
        {"no database, a readable place", false, "Library/Mail", true, false},
        {"database, nothing readable", true, nullptr, false, true},
        {"database, a readable place", true, "Library/Mail", true, true},
    };
    for (const auto& c : cases) {
        FixtureHome home;
        // The database folder is created only for the rows that need it; its absence is what makes
        // the first two rows granted.
        if (c.privacyDatabase)
            QDir().mkpath(home.paths().map(QString::fromLatin1(TCCPermissionsDetector::privacyDatabaseFolder)));
        if (c.readableFolder)
            home.folder(QString::fromLatin1(c.readableFolder));
        bool probed = false;
        ProtectedPlacesProbe::Access access = ProtectedPlacesProbe::Access::real();
        // The original callback is copied out before it is replaced, so the wrapper can still call
        // it.
        const auto realOpenFile = access.openFile;
        // Opening the privacy database file is the first step of the probe, so wrapping this one
        // callback notices a probe even when a folder grants access later.
        access.openFile = [&](const QString& path) {
            probed = true;
            return realOpenFile(path);
        };
        // The row name is printed on failure, as all rows share these two checks.
        EXPECT_EQ(TCCPermissionsDetector::checkFullDiskAccess(home.paths(), access), c.granted) << c.name;
        EXPECT_EQ(probed, c.probed) << c.name;
    }
    // A privacy database is a folder of the system; a plain file of that name is not one.
    FixtureHome file;
    const QString folder = file.paths().map(QString::fromLatin1(TCCPermissionsDetector::privacyDatabaseFolder));
    // Only the parent is created as a folder, so the last component is free to become a plain
    // file.
    QDir().mkpath(QFileInfo(folder).path());
    QFile(folder).open(QIODevice::WriteOnly);
    // Nothing in this home is readable, so the grant can come only from the file not being taken
    // for a database.
    EXPECT_TRUE(TCCPermissionsDetector::checkFullDiskAccess(file.paths()));
}

TEST(TCCPermissionsDetector, DeepLinksAreBuiltButOpenNothing)
{
    // The pane name is placed unchanged behind the question mark of a fixed address.
    EXPECT_EQ(TCCPermissionsDetector::settingsLink(QStringLiteral("Privacy_AllFiles")).toString(),
              QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AllFiles"));
    EXPECT_EQ(TCCPermissionsDetector::settingsLink(QStringLiteral("Privacy_AppBundles")).toString(),
              QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AppBundles"));
    EXPECT_EQ(TCCPermissionsDetector::settingsLink(QStringLiteral("Privacy_Automation")).toString(),
              QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Automation"));
    // False reports that no settings window was opened.
    EXPECT_FALSE(TCCPermissionsDetector::openFullDiskAccessSettings());
    EXPECT_FALSE(TCCPermissionsDetector::openAppManagementSettings());
    EXPECT_FALSE(TCCPermissionsDetector::openAutomationAccessSettings());
}

TEST(PermissionsChecker, NotificationStatusMapsToPermissionState)
{
    using S = NotificationAuthorizationStatus;
    // An undecided user is reported as unknown and not as denied; provisional and ephemeral
    // permission count as granted.
    EXPECT_EQ(PermissionsChecker::stateForAuthorizationStatus(S::notDetermined), PermissionState::unknown);
    EXPECT_EQ(PermissionsChecker::stateForAuthorizationStatus(S::denied), PermissionState::denied);
    EXPECT_EQ(PermissionsChecker::stateForAuthorizationStatus(S::authorized), PermissionState::granted);
    EXPECT_EQ(PermissionsChecker::stateForAuthorizationStatus(S::provisional), PermissionState::granted);
    EXPECT_EQ(PermissionsChecker::stateForAuthorizationStatus(S::ephemeral), PermissionState::granted);

    test::FakeNotificationCenter center;
    center.setAuthorizationStatus(S::provisional);
    // Starts empty, so the comparison below also fails when the callback is never called. The fake
    // center answers before returning, so no waiting is needed.
    std::optional<PermissionState> answer;
    PermissionsChecker::notificationState(center, [&](PermissionState state) { answer = state; });
    EXPECT_EQ(answer, PermissionState::granted);
}

TEST(PermissionsChecker, AutomationNeedsBothTargetsAndProbesBoth)
{
    using Target = PermissionsChecker::AutomationTarget;
    std::vector<Target> ran;
    auto runner = [&](bool fileManager, bool sessionProcesses) {
        // The two answers are copied, because they are parameters that end before the returned
        // runner is used.
        return [&, fileManager, sessionProcesses](Target target) {
            ran.push_back(target);
            return target == Target::fileManager ? fileManager : sessionProcesses;
        };
    };
    EXPECT_EQ(PermissionsChecker::requestAutomationAccess(runner(true, true)), PermissionState::granted);
    // Checks the order as well: the file manager is asked first.
    EXPECT_EQ(ran, (std::vector<Target>{Target::fileManager, Target::sessionProcesses}));
    ran.clear();
    EXPECT_EQ(PermissionsChecker::requestAutomationAccess(runner(true, false)), PermissionState::denied);
    // Emptied so that the size check below counts one request only.
    ran.clear();
    EXPECT_EQ(PermissionsChecker::requestAutomationAccess(runner(false, true)), PermissionState::denied);
    // The first target refused and the second was asked all the same, so a refusal does not cut
    // the request short.
    EXPECT_EQ(ran.size(), 2u);
    // Called without a runner, the default answer is a grant.
    EXPECT_EQ(PermissionsChecker::requestAutomationAccess(), PermissionState::granted);
}

TEST(PermissionsManager, ProbesAtCreationAndPublishesOnlyChangesOnActivation)
{
    bool granted = false;
    int probes = 0;
    // The probe reads the flag by reference, so changing it later plays a change made outside the
    // application.
    PermissionsManager manager([&] {
        ++probes;
        return granted;
    });
    // The first probe runs inside the constructor, so the value is known before any event is
    // handled.
    EXPECT_EQ(probes, 1);
    EXPECT_FALSE(manager.hasFullDiskAccess());
    int published = 0;
    // Connected after construction, so the counter sees only what activations publish.
    QObject::connect(&manager, &PermissionsManager::hasFullDiskAccessChanged, [&] { ++published; });

    granted = true; // switched on in the settings while the app runs
    manager.applicationDidBecomeActive();
    EXPECT_EQ(probes, 1); // later, on the main thread
    ASSERT_TRUE(test::waitUntil([&] { return probes == 2; }));
    EXPECT_TRUE(manager.hasFullDiskAccess());
    manager.applicationDidBecomeActive();
    // Waiting for the third probe makes the next check meaningful; before it ran, nothing further
    // could have been published anyway.
    ASSERT_TRUE(test::waitUntil([&] { return probes == 3; }));
    // Two activations but one signal: the first turned false into true, the second found true
    // again.
    EXPECT_EQ(published, 1);
}

} // namespace
} // namespace zelvix
