/*
 * Takes UpdateInstaller through its two steps against a loopback server. A preparation downloads
 * the archive, checks its hash, signature and contents, unpacks it and hands over a bundle path;
 * an installation then swaps that bundle in for the installed one and starts it. The shared
 * fixture signs and serves the archive and records what was trashed, launched and quit. Tests
 * change the manifest, the served bytes or the environment's hooks before a step, then compare the
 * error kind, the phase and what is left on disk. The installed program has to stay the old one
 * until the swap itself succeeds.
 */
#include "preferences/Settings.h"
#include "texts/Text.h"
#include "UpdaterFixture.h"

#include <QDirIterator>

#include <sys/stat.h>

namespace zelvix {
namespace {

using test::UpdaterFixture;
using test::ZipEntry;
using Kind = UpdateInstallError::Kind;

struct Outcome
{
    QString bundle;
    std::optional<UpdateInstallError> error;
    // Needed beside error, because an empty error means success and would look the same before the
    // callback has run.
    bool done = false;
};

Outcome prepare(UpdateInstaller& installer, const UpdateManifest& manifest)
{
    // Shared with the callback, so the outcome still exists if the callback runs after the wait
    // below has given up.
    auto outcome = std::make_shared<Outcome>();
    installer.downloadAndPrepare(
        manifest, [outcome](const QString& bundle, const std::optional<UpdateInstallError>& error) {
            outcome->bundle = bundle;
            outcome->error = error;
            outcome->done = true;
        });
    EXPECT_TRUE(test::waitUntil([&] { return outcome->done; }));
    return *outcome;
}

// Waits for the asynchronous install and returns its error. An empty result means success, so a
// separate flag tells whether the callback has run.
std::optional<UpdateInstallError> installAsync(UpdateInstaller& installer, const QString& bundle)
{
    bool done = false;
    std::optional<UpdateInstallError> result;
    installer.installAsync(bundle, [&](const std::optional<UpdateInstallError>& error) {
        result = error;
        done = true;
    });
    EXPECT_TRUE(test::waitUntil([&] { return done; }));
    return result;
}

// The version goes into the bundle itself. The manifest gets its version from publish, so a test
// can make the two disagree.
QList<ZipEntry> newBundle(const QString& version = QStringLiteral("2.0.0"))
{
    return test::bundleEntries(QStringLiteral("Quorvane.app"), UpdaterFixture::identifier, version,
                               "new program");
}

// Lists the direct children by bare name, without descending. Hidden and System bring in dot files
// and broken links too, so a leftover from staging cannot escape the comparisons.
QStringList entriesUnder(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext())
        names.append(QFileInfo(it.next()).fileName());
    return names;
}

TEST(UpdateInstallerTest, ValidUpdateIsSwappedInTheOldOneTrashedAndTheNewOneStarted)
{
    UpdaterFixture fixture;
    UpdateInstaller installer(fixture.environment());
    QList<UpdateProgress> stages;
    // The signal can come without a new stage, so a repeat of the last one is dropped; otherwise
    // the exact comparison of the last four stages below would not hold.
    QObject::connect(&installer, &UpdateInstaller::stateChanged, [&] {
        if (installer.stagedProgress() && (stages.isEmpty() || stages.last() != *installer.stagedProgress()))
            stages.append(*installer.stagedProgress());
    });

    const Outcome outcome = prepare(installer, fixture.publish(test::makeZip(newBundle())));
    ASSERT_FALSE(outcome.error) << outcome.error->description().toStdString();
    // Preparing stops short of the swap: the phase rests at verifying and the old program is still
    // the installed one until install is called.
    EXPECT_EQ(installer.phase(), UpdateInstaller::Phase::verifying);
    EXPECT_EQ(fixture.installedProgram(), "old program");

    EXPECT_FALSE(installAsync(installer, outcome.bundle));
    EXPECT_EQ(installer.phase(), UpdateInstaller::Phase::done);
    EXPECT_EQ(fixture.installedProgram(), "new program");
    EXPECT_TRUE(
        QFileInfo(fixture.runningBundle() + QStringLiteral("/Contents/MacOS/Quorvane")).isExecutable());
    // The replaced bundle goes to the trash under a backup name, and the next check shows that no
    // copy of it stays beside the new one.
    EXPECT_EQ(fixture.trash.trashed, QStringList{QStringLiteral("Quorvane-backup-1700000000.app")});
    EXPECT_EQ(entriesUnder(fixture.applications()), QStringList{QStringLiteral("Quorvane.app")});
    EXPECT_EQ(fixture.launched,
              QStringList{fixture.runningBundle() + QStringLiteral("/Contents/MacOS/Quorvane")});
    // The running program is asked to quit once, after the launch succeeded; a failed launch,
    // tested further down, leaves it running.
    EXPECT_EQ(fixture.quitCount, 1);
    EXPECT_TRUE(entriesUnder(fixture.cacheRoot()).isEmpty());

    // Five is the least possible: the download at 0 and the four stages that follow it. How many
    // download steps lie between depends on the transfer, so just the first and the last four are
    // pinned.
    ASSERT_GE(stages.size(), 5);
    EXPECT_EQ(stages.first(), UpdateProgress::downloading(0));
    const QList<UpdateProgress> tail = stages.mid(stages.size() - 4);
    EXPECT_EQ(tail, (QList<UpdateProgress>{UpdateProgress::of(UpdateProgress::Stage::verifying),
                                           UpdateProgress::of(UpdateProgress::Stage::preparing),
                                           UpdateProgress::of(UpdateProgress::Stage::replacing),
                                           UpdateProgress::of(UpdateProgress::Stage::relaunching)}));
}

TEST(UpdateInstallerTest, ProgressIsTheShareWrittenEvenWhileTheTransferStalls)
{
    UpdaterFixture fixture;
    UpdateInstaller installer(fixture.environment());
    // Enough bytes that the archive has a middle to stop in.
    QList<ZipEntry> entries = newBundle();
    // The bytes do not compress, so the archive really grows by about 256 KiB instead of shrinking
    // back to almost nothing.
    entries.append(ZipEntry::file(QStringLiteral("Quorvane.app/Contents/padding"),
                                  test::incompressibleBytes(256 * 1024)));
    const QByteArray archive = test::makeZip(entries);
    const UpdateManifest manifest = fixture.publish(archive);
    const qsizetype held = archive.size() / 3;
    // Replaces the answer that publish set up with the same bytes, so hash and signature still
    // match, but the server pauses after the first third.
    fixture.server.serve(QStringLiteral("/update.zip"), {200, archive, {}, false, held});

    bool done = false;
    installer.downloadAndPrepare(manifest,
                                 [&](const QString&, const std::optional<UpdateInstallError>& error) {
                                     EXPECT_FALSE(error);
                                     done = true;
                                 });
    // Compared in whole percent, as the progress is a fraction. An archive of 270,000 bytes would
    // be held at 90,000: 90,000 * 100 / 270,000 gives 33, and a progress of 0.333 also gives 33.
    const int heldPercent = int(held * 100 / archive.size());
    ASSERT_TRUE(test::waitUntil([&] { return int(installer.progress() * 100) == heldPercent; }))
        << installer.progress();
    // The server is still holding the rest, so these values are read in the middle of a transfer
    // and cannot change underneath the comparison.
    EXPECT_EQ(installer.phase(), UpdateInstaller::Phase::downloading);
    EXPECT_EQ(installer.stagedProgress(), UpdateProgress::downloading(installer.progress()));

    fixture.server.releaseHeld();
    ASSERT_TRUE(test::waitUntil([&] { return done; }));
    EXPECT_EQ(installer.progress(), 1.0);
}

/// One refused update: what the server offers and how the record is changed.
struct Refusal
{
    const char* name;
    QList<ZipEntry> archive;
    // Runs after publishing, so it can override the signed manifest or the served bytes. Empty
    // where the archive itself is the reason for the refusal.
    std::function<void(UpdaterFixture&, UpdateManifest&)> alter;
    Kind expected;
};

TEST(UpdateInstallerTest, EveryRefusalLeavesTheInstalledBundleUntouched)
{
    const QList<ZipEntry> valid = newBundle();
    // Adds entries to an otherwise valid update, so the refusal has to come from the added entry
    // and not from a missing bundle.
    auto with = [&](QList<ZipEntry> extra) {
        QList<ZipEntry> entries = valid;
        entries.append(extra);
        return entries;
    };
    // Links are judged from the folder that holds them. From Quorvane.app/Contents, "../../.."
    // passes the top on its third step. In the chain, "here/../../.." read as text goes down one
    // and up three, which ends at the top; but "here" is Contents itself, so the three steps up
    // start there and end above it.
    const std::vector<Refusal> refusals{
        {"no signature", valid, [](UpdaterFixture&, UpdateManifest& m) { m.signature.reset(); },
         Kind::signatureMissing},
        {"empty signature", valid, [](UpdaterFixture&, UpdateManifest& m) { m.signature = QString(); },
         Kind::signatureMissing},
        {"foreign signature", valid,
         [](UpdaterFixture&, UpdateManifest& m) {
             // The message is the right one and the signature well formed; what is wrong is the
             // key, generated on the spot.
             m.signature = test::UpdateTestKey::generate().signBase64(
                 UpdateSignature::signedMessage(m.version, m.sha256));
         },
         Kind::signatureMismatch},
        {"signature for another version", valid,
         [](UpdaterFixture& f, UpdateManifest& m) {
             // The right key over the right hash, but for 2.0.1 while the manifest says 2.0.0.
             // This pins that the signature covers the version as well as the archive.
             m.signature =
                 f.key.signBase64(UpdateSignature::signedMessage(QStringLiteral("2.0.1"), m.sha256));
         },
         Kind::signatureMismatch},
        {"signature that is not base64", valid,
         [](UpdaterFixture&, UpdateManifest& m) { m.signature = QStringLiteral("**"); },
         Kind::signatureMismatch},
        {"flipped byte", valid,
         [](UpdaterFixture& f, UpdateManifest&) {
             QByteArray archive = test::makeZip(newBundle());
             // Flipping one bit with XOR always changes the byte and keeps the length, so the size
             // cannot give it away and the hash has to.
             archive[archive.size() / 2] = char(archive[archive.size() / 2] ^ 0x01);
             f.server.serve(QStringLiteral("/update.zip"), archive);
         },
         Kind::hashMismatch},
        {"404 page", valid,
         [](UpdaterFixture& f, UpdateManifest&) {
             // The error page is treated like any other body: its bytes fail the hash, so the
             // expected kind is hashMismatch and not transportFailed.
             f.server.serve(QStringLiteral("/update.zip"),
                            test::LoopbackWebServer::Answer{404, "missing", {}, false, {}});
         },
         Kind::hashMismatch},
        {"parent path", with({ZipEntry::file(QStringLiteral("../x"), "x")}), {}, Kind::extractionFailed},
        {"absolute path",
         with({ZipEntry::file(QStringLiteral("/tmp/zelvix-update-absolute"), "x")}),
         {},
         Kind::extractionFailed},
        {"escaping link",
         with({ZipEntry::symlink(QStringLiteral("Quorvane.app/Contents/out"), QStringLiteral("../../.."))}),
         {},
         Kind::extractionFailed},
        {"absolute link",
         with({ZipEntry::symlink(QStringLiteral("Quorvane.app/Contents/etc"), QStringLiteral("/etc"))}),
         {},
         Kind::extractionFailed},
        // Each link stays inside as written; followed for real, "up" climbs above the top.
        {"chain of links",
         with({ZipEntry::symlink(QStringLiteral("Quorvane.app/Contents/here"), QStringLiteral(".")),
               ZipEntry::symlink(QStringLiteral("Quorvane.app/Contents/up"), QStringLiteral("here/../../.."))}),
         {},
         Kind::extractionFailed},
        {"write through a link",
         {ZipEntry::symlink(QStringLiteral("inside"), QStringLiteral(".")),
          ZipEntry::file(QStringLiteral("inside/Quorvane.app/Contents/Info.plist"), "x")},
         {},
         Kind::extractionFailed},
        {"linked bundle",
         {ZipEntry::folder(QStringLiteral("real/")),
          ZipEntry::symlink(QStringLiteral("Quorvane.app"), QStringLiteral("real"))},
         {},
         Kind::bundleNotFound},
        {"nested bundle",
         test::bundleEntries(QStringLiteral("folder/Quorvane.app"), UpdaterFixture::identifier,
                             QStringLiteral("2.0.0")),
         {},
         Kind::bundleNotFound},
        {"hidden bundle only",
         test::bundleEntries(QStringLiteral(".Quorvane.app"), UpdaterFixture::identifier,
                             QStringLiteral("2.0.0")),
         {},
         Kind::bundleNotFound},
        {"other application",
         test::bundleEntries(QStringLiteral("Quorvane.app"), QStringLiteral("com.example.other"),
                             QStringLiteral("2.0.0")),
         {},
         Kind::bundleIdentifierMismatch},
        {"not newer", newBundle(QStringLiteral("1.0")),
         [](UpdaterFixture& f, UpdateManifest& m) {
             m.version = QStringLiteral("1.0");
             // Signed again after the version change. Without this the old signature, made for
             // another version, would fail first and the version comparison would not be reached.
             f.sign(m);
         },
         Kind::notNewerVersion},
        {"bundle version differs from the signed one",
         newBundle(QStringLiteral("2.0.1")),
         {},
         Kind::signatureMismatch},
        {"body past the cap", valid,
         [](UpdaterFixture& f, UpdateManifest&) {
             // 307,200 bytes against the cap of 262,144 set below. The download is cut off as a
             // transport failure before there is a whole file to hash.
             f.server.serve(QStringLiteral("/update.zip"), QByteArray(300 * 1024, 'z'));
         },
         Kind::transportFailed},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.name);
        // Each refusal gets a fresh fixture, so leftovers or changed answers from one row cannot
        // affect the next.
        UpdaterFixture fixture;
        UpdateInstaller::Environment environment = fixture.environment();
        // The cap holds for each row, so the small archives of the other rows have to stay below
        // it for their own refusal to be reached.
        environment.maxArchiveBytes = 256 * 1024;
        UpdateInstaller installer(environment);
        // Whatever version the archive holds, the manifest keeps the one that publish signs. That
        // is how the bundle saying 2.0.1 comes to differ from its signed version, which is
        // reported as a signature mismatch.
        UpdateManifest manifest = fixture.publish(test::makeZip(refusal.archive));
        // Rows without a change hold an empty std::function, and calling one would throw.
        if (refusal.alter)
            refusal.alter(fixture, manifest);

        const Outcome outcome = prepare(installer, manifest);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->kind(), refusal.expected) << outcome.error->description().toStdString();
        EXPECT_EQ(installer.phase(), UpdateInstaller::Phase::failed);
        EXPECT_EQ(installer.failureDescription(), outcome.error->description());
        EXPECT_FALSE(installer.stagedProgress());
        EXPECT_EQ(fixture.installedProgram(), "old program");
        EXPECT_EQ(entriesUnder(fixture.applications()), QStringList{QStringLiteral("Quorvane.app")});
        // The download and whatever was unpacked have to be gone after a refusal too, not just
        // after a finished install.
        EXPECT_TRUE(entriesUnder(fixture.cacheRoot()).isEmpty())
            << entriesUnder(fixture.cacheRoot()).join(u',').toStdString();
        EXPECT_TRUE(fixture.launched.isEmpty());
    }
    // The target named by the absolute-path entry. It would exist if the unpacker had written to
    // that path as given.
    EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/tmp/zelvix-update-absolute")));
}

TEST(UpdateInstallerTest, RefusalsAreToldInTheInterfaceLanguage)
{
    struct Case
    {
        const char* name;
        AppLanguage language;
        QList<ZipEntry> extra;
        // The trailing underscore is there because unsigned is a keyword.
        bool unsigned_;
        const char* description;
    };
    // In the unpacking errors the entry's name is repeated as it stands in the archive, while both
    // the sentence before it and the reason after it are translated.
    const Case cases[] = {
        {"unsigned", AppLanguage::english, {}, true,
         "The update is not signed by the publisher — installation stopped for your safety."},
        {"unsigned", AppLanguage::polish, {}, true,
         "Aktualizacja nie jest podpisana przez wydawcę — instalację przerwano dla Twojego bezpieczeństwa."},
        {"parent path", AppLanguage::english, {ZipEntry::file(QStringLiteral("../x"), "x")}, false,
         "Couldn't unpack the update: ../x: path leads outside the update"},
        {"parent path", AppLanguage::polish, {ZipEntry::file(QStringLiteral("../x"), "x")}, false,
         "Nie udało się rozpakować aktualizacji: ../x: ścieżka wychodzi poza aktualizację"},
        {"escaping link", AppLanguage::german,
         {ZipEntry::symlink(QStringLiteral("Quorvane.app/Contents/out"), QStringLiteral("../../.."))}, false,
         "Das Update konnte nicht entpackt werden: Quorvane.app/Contents/out: Link führt aus dem Update hinaus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + AppLanguages::rawValue(c.language).toStdString());
        Settings::shared().setLanguage(c.language);
        UpdaterFixture fixture;
        UpdateInstaller installer(fixture.environment());
        QList<ZipEntry> entries = newBundle();
        entries.append(c.extra);
        UpdateManifest manifest = fixture.publish(test::makeZip(entries));
        // Removed after publishing, so the archive and its hash stay good and the missing
        // signature is the one thing wrong.
        if (c.unsigned_)
            manifest.signature.reset();
        const Outcome outcome = prepare(installer, manifest);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->description(), QString::fromUtf8(c.description));
        // The installer keeps the same text as the error it passed to the callback, so both ways
        // of reading the failure agree.
        EXPECT_EQ(installer.failureDescription(), QString::fromUtf8(c.description));
    }
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST(UpdateInstallerTest, PlainHttpAndMissingKeyAreRefusedBeforeAnythingIsFetched)
{
    UpdaterFixture fixture;
    // Serves nothing; it is here to count connections, which have to stay at none.
    test::LoopbackWebServer plain(test::LoopbackWebServer::Mode::http);
    UpdateInstaller installer(fixture.environment());
    // The empty string leaves a URL without a scheme, which has to be refused like a known but
    // insecure one.
    for (const QString& scheme : {QStringLiteral("http"), QStringLiteral("ftp"), QString()}) {
        UpdateManifest manifest = fixture.publish(test::makeZip(newBundle()));
        QUrl url = plain.url(QStringLiteral("/update.zip"));
        url.setScheme(scheme);
        manifest.downloadURL = url;
        const Outcome outcome = prepare(installer, manifest);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->kind(), Kind::insecureURL);
        // The URL is refused before the installer leaves idle, unlike the refusals above that end
        // in failed. The same installer goes on to the next scheme and later completes a good
        // preparation.
        EXPECT_EQ(installer.phase(), UpdateInstaller::Phase::idle);
    }
    // Gives a connection opened by mistake time to arrive before the count is read.
    test::spinFor(std::chrono::milliseconds(50));
    EXPECT_EQ(plain.connectionCount(), 0);

    UpdateManifest upperCase = fixture.publish(test::makeZip(newBundle()));
    QUrl url = upperCase.downloadURL;
    upperCase.downloadURL = QUrl(url.toString().replace(QStringLiteral("https:"), QStringLiteral("HTTPS:")));
    // Raised to capitals after signing, so neither the comparison of the hash nor the message
    // checked against the signature may depend on its letter case.
    upperCase.sha256 = upperCase.sha256.toUpper();
    EXPECT_FALSE(prepare(installer, upperCase).error);

    UpdateInstaller::Environment keyless = fixture.environment();
    // The manifest is properly signed, yet without a key there is nothing to check it with, and
    // this is reported as a missing signature.
    keyless.publicKey.clear();
    UpdateInstaller withoutKey(keyless);
    const Outcome outcome = prepare(withoutKey, fixture.publish(test::makeZip(newBundle())));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), Kind::signatureMissing);
    EXPECT_EQ(
        outcome.error->description(),
        QStringLiteral("The update is not signed by the publisher — installation stopped for your safety."));
}

TEST(UpdateInstallerTest, UnpackedFilesCarryNoSetIdBitsAndLinksInsideStay)
{
    UpdaterFixture fixture;
    UpdateInstaller installer(fixture.environment());
    QList<ZipEntry> entries = newBundle();
    // Octal 06755 is the usual 0755 plus set-user-ID (04000) and set-group-ID (02000), the two
    // bits that unpacking has to drop.
    entries.append(ZipEntry::file(QStringLiteral("Quorvane.app/Contents/MacOS/helper"), "x", 06755));
    // The target is read from Contents, so the link leads to Contents/MacOS, stays inside the
    // bundle and must survive as a link.
    entries.append(
        ZipEntry::symlink(QStringLiteral("Quorvane.app/Contents/Current"), QStringLiteral("MacOS")));
    const Outcome outcome = prepare(installer, fixture.publish(test::makeZip(entries)));
    ASSERT_FALSE(outcome.error) << outcome.error->description().toStdString();
    // The struct keyword is needed because a function named stat exists too.
    struct stat status
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(outcome.bundle + QStringLiteral("/Contents/MacOS/helper")).constData(),
                     &status),
              0);
    EXPECT_EQ(status.st_mode & (S_ISUID | S_ISGID), 0u);
    EXPECT_TRUE(QFileInfo(outcome.bundle + QStringLiteral("/Contents/Current")).isSymLink());
}

TEST(UpdateInstallerTest, TransferFailuresSayWhatHappenedInTheUsersWords)
{
    test::LoopbackWebServer plain(test::LoopbackWebServer::Mode::http);
    // A good archive waits here, so a redirect that was followed would succeed and not go
    // unnoticed as some other failure.
    plain.serve(QStringLiteral("/update.zip"), test::makeZip(newBundle()));
    const struct
    {
        const char* name;
        test::LoopbackWebServer::Answer answer;
        // Kept as a key and looked up at the comparison, so both texts are made in the same
        // language.
        LocalizedKey text;
    } failures[] = {
        {"stalls after its headers", {200, test::makeZip(newBundle()), {}, false, qsizetype(0)},
         "updateErrorTimedOut"_key},
        {"redirects to plain http", {302, {}, plain.url(QStringLiteral("/update.zip")).toEncoded(), false, {}},
         "updateErrorInsecureURL"_key},
    };
    for (const auto& failure : failures) {
        SCOPED_TRACE(failure.name);
        UpdaterFixture fixture;
        UpdateInstaller::Environment environment = fixture.environment();
        // Bounds the silence during a download, so the stalled answer ends after 400 ms instead of
        // the default time.
        environment.network.downloadIdleTimeout = std::chrono::milliseconds(400);
        UpdateInstaller installer(environment);
        const UpdateManifest manifest = fixture.publish(test::makeZip(newBundle()));
        // Has to come after publish, which sets up the good archive at the same path and would
        // replace this answer.
        fixture.server.serve(QStringLiteral("/update.zip"), failure.answer);
        const Outcome outcome = prepare(installer, manifest);
        ASSERT_TRUE(outcome.error);
        EXPECT_EQ(outcome.error->kind(), Kind::transportFailed);
        EXPECT_EQ(outcome.error->description(), t(failure.text));
        EXPECT_EQ(fixture.installedProgram(), "old program");
    }
    EXPECT_EQ(plain.connectionCount(), 0);
}

TEST(UpdateInstallerTest, ASystemInstallIsLeftToThePackageManagerBeforeAnythingIsDownloaded)
{
    UpdaterFixture fixture;
    UpdateInstaller::Environment environment = fixture.environment();
    // As a package lays it out: root's bundle in a folder this user cannot write.
    environment.swap.isWritable = [](const QString&) { return false; };
    // Ownership is what separates the two cases: not writable and owned by someone else is left to
    // the package manager, while not writable but one's own is not.
    environment.swap.ownedByAnotherUser = [](const QString&) { return true; };
    UpdateInstaller installer(environment);
    const Outcome outcome = prepare(installer, fixture.publish(test::makeZip(newBundle())));
    ASSERT_TRUE(outcome.error);
    EXPECT_EQ(outcome.error->kind(), Kind::managedInstall);
    // The refusal comes before the first request, so no download is wasted on a bundle that cannot
    // be replaced.
    EXPECT_TRUE(fixture.server.requestedPaths().isEmpty());
    EXPECT_EQ(installer.phase(), UpdateInstaller::Phase::failed);
    EXPECT_EQ(fixture.installedProgram(), "old program");

    // The same bundle owned by this user but in a folder it cannot write keeps its own text.
    environment.swap.ownedByAnotherUser = [](const QString&) { return false; };
    // Asks the hooks directly instead of running another installer; the error this case leads to
    // at install time is tested below.
    EXPECT_FALSE(environment.swap.isManagedInstall(fixture.runningBundle()));
}

TEST(UpdateInstallerTest, SwapAndRelaunchFailuresAreReported)
{
    {
        SCOPED_TRACE("parent not writable");
        UpdaterFixture fixture;
        UpdateInstaller::Environment environment = fixture.environment();
        // Only writability is changed, so the bundle does not count as managed: the preparation
        // still succeeds and the refusal comes from install.
        environment.swap.isWritable = [](const QString&) { return false; };
        UpdateInstaller installer(environment);
        const Outcome outcome = prepare(installer, fixture.publish(test::makeZip(newBundle())));
        ASSERT_FALSE(outcome.error);
        // The synchronous form, which returns its error directly; the other two blocks go through
        // installAsync.
        const std::optional<UpdateInstallError> error = installer.install(outcome.bundle);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), Kind::destinationNotWritable);
        EXPECT_EQ(installer.phase(), UpdateInstaller::Phase::failed);
        EXPECT_EQ(fixture.installedProgram(), "old program");
        EXPECT_EQ(entriesUnder(fixture.applications()), QStringList{QStringLiteral("Quorvane.app")});
    }
    {
        SCOPED_TRACE("exchange fails");
        UpdaterFixture fixture;
        UpdateInstaller::Environment environment = fixture.environment();
        // Stands in for the step that swaps the two bundles. Its error text has to reach the
        // caller unchanged as the detail.
        environment.swap.exchange = [](const QString&, const QString&, QString& error) {
            error = QStringLiteral("Invalid argument");
            return false;
        };
        UpdateInstaller installer(environment);
        const Outcome outcome = prepare(installer, fixture.publish(test::makeZip(newBundle())));
        ASSERT_FALSE(outcome.error);
        const std::optional<UpdateInstallError> error = installAsync(installer, outcome.bundle);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), Kind::replaceFailed);
        EXPECT_EQ(error->detail(), QStringLiteral("Invalid argument"));
        EXPECT_EQ(fixture.installedProgram(), "old program");
        // After a failed exchange the new bundle must not stay behind next to the old one.
        EXPECT_EQ(entriesUnder(fixture.applications()), QStringList{QStringLiteral("Quorvane.app")});
        EXPECT_TRUE(fixture.launched.isEmpty());
    }
    {
        SCOPED_TRACE("relaunch fails");
        UpdaterFixture fixture;
        // The archive and the swap are good here; just the start of the new program fails.
        fixture.launchSucceeds = false;
        UpdateInstaller installer(fixture.environment());
        const Outcome outcome = prepare(installer, fixture.publish(test::makeZip(newBundle())));
        ASSERT_FALSE(outcome.error);
        const std::optional<UpdateInstallError> error = installAsync(installer, outcome.bundle);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind(), Kind::replaceFailed);
        // A failed relaunch shares its kind with a failed swap, so the prefix of the detail is
        // what tells them apart.
        EXPECT_TRUE(error->detail().startsWith(QStringLiteral("Relaunch failed: ")));
        EXPECT_EQ(installer.phase(), UpdateInstaller::Phase::failed);
        // The swap is not undone when the launch fails: the new program stays installed, and the
        // running one is not asked to quit.
        EXPECT_EQ(fixture.installedProgram(), "new program");
        EXPECT_EQ(fixture.quitCount, 0);
    }
}

TEST(UpdateInstallerTest, ASecondPreparationWaitsForTheFirst)
{
    UpdaterFixture fixture;
    UpdateInstaller installer(fixture.environment());
    const UpdateManifest manifest = fixture.publish(test::makeZip(newBundle()));
    // Sized up front, because the callbacks keep references to the elements and growing the vector
    // would leave them dangling.
    std::vector<Outcome> outcomes(2);
    for (Outcome& outcome : outcomes) {
        // The second call is made while the first is still under way. It must neither be dropped
        // nor fail, but run afterwards and call its own callback.
        installer.downloadAndPrepare(
            manifest, [&outcome](const QString& bundle, const std::optional<UpdateInstallError>& error) {
                outcome = {bundle, error, true};
            });
    }
    ASSERT_TRUE(test::waitUntil([&] { return outcomes[0].done && outcomes[1].done; }));
    EXPECT_FALSE(outcomes[0].error);
    EXPECT_FALSE(outcomes[1].error);
    EXPECT_NE(outcomes[0].bundle, outcomes[1].bundle);
    // The second preparation clears away the first one's bundle, so a prepared path is good just
    // until the next preparation and has to be installed before that.
    EXPECT_FALSE(QFileInfo::exists(outcomes[0].bundle));
    EXPECT_TRUE(QFileInfo::exists(outcomes[1].bundle));
}

} // namespace
} // namespace zelvix
