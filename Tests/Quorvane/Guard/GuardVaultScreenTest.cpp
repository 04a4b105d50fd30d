#include "EventWait.h"
#include "GuardControllerStandIn.h"
#include "GuardEngine.h"
#include "guard/VaultAndSettings/GuardFolderVault.h"
#include "GuardHostServices.h"
#include "guard-texts/GuardKindNames.h"
#include "GuardPhrase.h"
#include "GuardViewModel.h"
#include "InLanguage.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "QuarantineManager.h"
#include "ScreenEvents.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

/// Waits until the card's details have finished sliding open, so a click lands where it aims.
bool detailsOpen(QQuickItem* card)
{
    // Fully opaque and at its implicit height is the end state of the slide. If that is not
    // reached in time the result is false, so callers assert on it.
    QQuickItem* details = findItem(card, QStringLiteral("cardDetails"));
    return waitUntil(
        [&] { return details->opacity() == 1.0 && details->height() == details->implicitHeight(); });
}

mode_t modeOf(const QString& path)
{
    struct stat info
    {
    };
    // Uses lstat, so a symbolic link would report its own mode and not its target's. The mask
    // drops the file type and keeps the permission and special bits. A missing file gives 0, which
    // cannot match a mode a test expects.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

bool writeFile(const QString& path, const QByteArray& contents)
{
    QFile file(path);
    // An existing file is replaced, which a test relies on to rewrite a record's metadata. A
    // partial write counts as failure, and the file is closed on return.
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size();
}

// The vault screen over the real controller and engine, with a real vault in a private data
// folder holding files the test isolated from a fixture home.
class GuardVaultScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        registerQmlTypes();
        // The fixture home has to hold its Downloads folder before a test can write a file there.
        ASSERT_TRUE(QDir().mkpath(downloads()));
        // The environment is completed before the controller is built from it, and the controller
        // before the screen that is bound to it.
        environment.engine = GuardEngineCalls::forEngine(engine);
        // The batch check is replaced by one that accepts whatever it is given and does nothing.
        environment.validateBatch = [](const QList<QUrl>&) {};
        controller = std::make_unique<GuardViewModel>(environment);
        ASSERT_TRUE(checker.loadWithProperties(
            QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_SCREENS_QML "/VaultHarness.qml")).toString(),
            {{"controller", QVariant::fromValue<QObject*>(controller.get())}}))
            << checker.warnings().join('\n').toStdString();
    }

    QString home() const { return root.filePath(QStringLiteral("home")); }
    QString downloads() const { return home() + QStringLiteral("/Downloads"); }
    QString vaultFolder() const { return vault.manager().vaultDirectoryURL().toLocalFile(); }

    /// A fixture file isolated straight into the vault, as a scan's quarantine does.
    QuarantineRecord isolate(const QString& name, mode_t mode, FindingCategory category)
    {
        const QString path = downloads() + QLatin1Char('/') + name;
        // EXPECT is used because GoogleTest's ASSERT macros return without a value and so do not
        // compile in a function that returns one.
        EXPECT_TRUE(writeFile(path, "payload of " + name.toUtf8()));
        // The mode is set before the file is isolated, so that it is the one the record keeps and
        // a later restore gives back.
        EXPECT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0);
        return vault.manager().isolate(QUrl::fromLocalFile(path), GuardSentence::plain(QStringLiteral("Threat in ") + name),
                                       category);
    }
    /// Asks the controller for the list and waits until the screen shows it.
    bool showsCards(int count)
    {
        // Only asks for the list; the cards may follow later, which is why the wait comes after
        // it.
        controller->refreshQuarantineList();
        return showsCardsNow(count);
    }
    /// Waits until the screen shows `count` cards laid out one under the other, so a click
    /// lands on the card it aims at even on a busy machine.
    bool showsCardsNow(int count)
    {
        // The screen and the controller both have to agree on the count, so cards left from an
        // older list do not end the wait early. With a count of 0 the loops below have nothing to
        // check.
        const bool laidOut = waitUntil([&] {
            const QList<QQuickItem*> shown = cards();
            if (shown.size() != count || int(controller->quarantinedItems().size()) != count)
                return false;
            // The tops are sorted because the search need not return the cards in the order they
            // are laid out.
            QList<qreal> tops;
            for (QQuickItem* card : shown) {
                // The action row has placed its buttons at the card's right.
                if (card->height() <= 0 || findItem(card, QStringLiteral("cardDelete"))->x() <= 0)
                    return false;
                tops.append(card->y());
            }
            std::sort(tops.begin(), tops.end());
            for (qsizetype i = 1; i < tops.size(); ++i) {
                // Cards not yet placed share the same y. With a height of 100, tops at 0, 110 and
                // 220 pass, while 0, 0 and 110 fail because the first gap is under 50.
                if (tops[i] - tops[i - 1] < shown.first()->height() / 2)
                    return false;
            }
            return true;
        });
        // Runs after a timeout too; the value returned is still the result of the wait.
        settle();
        return laidOut;
    }
    QList<QQuickItem*> cards() const
    {
        return QuickItemSearch::findItems(checker.root(), QStringLiteral("vaultCard"));
    }
    // Matches the file name shown on the card, so names within one test have to differ. Gives null
    // if no card has it.
    QQuickItem* cardOf(const QString& fileName) const
    {
        for (QQuickItem* card : cards()) {
            if (findItem(card, "cardFileName")->property("text").toString() == fileName)
                return card;
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return findItem(checker.root(), name); }
    QQuickItem* in(QQuickItem* scope, const QString& name) const { return findItem(scope, name); }
    void settle() const { QmlLoadChecker::settle(80); }
    bool itemFolderExists(const QuarantineRecord& record) const
    {
        // An isolated item has a folder of its own that holds its payload, so the folder to look
        // for is the payload's parent.
        return QFileInfo::exists(QFileInfo(record.vaultURL.toLocalFile()).path());
    }
    void expectNoWarnings() const
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }
    // Empty when there is no alert. Added to failed checks so that the controller's own error is
    // seen.
    std::string alertText() const { return controller->alertMessage().value_or(QString()).toStdString(); }

    // Members are built in this order, and each needs those above it: home() already reads this
    // folder while hostPaths is being built. The checker comes last, so the screen is destroyed
    // before the controller it shows.
    QTemporaryDir root;
    platform::HostPaths hostPaths{QStringLiteral("/"), home()};
    GuardHostServices services{hostPaths};
    GuardFolderVault vault{root.filePath(QStringLiteral("data")), hostPaths, services};
    GuardEngine engine{vault.wiring(services, root.filePath(QStringLiteral("data/guard_allowlist.json")))};
    GuardEnvironment environment;
    std::unique_ptr<GuardViewModel> controller;
    QmlLoadChecker checker;
};

TEST_F(GuardVaultScreenTest, AnEmptyVaultShowsTheEmptyState)
{
    // No cards may match even before the refresh has answered, so the settle after this gives the
    // list more time to arrive.
    ASSERT_TRUE(showsCards(0));
    settle();
    EXPECT_EQ(item("vaultTitle")->property("text"), "Quarantine Vault (0)");
    EXPECT_TRUE(shown(item("vaultEmpty")));
    EXPECT_FALSE(shown(item("vaultStats")));
    EXPECT_FALSE(shown(item("vaultDeleteAll")));
    expectNoWarnings();
}

TEST_F(GuardVaultScreenTest, CardsOpenOneAtATimeRestoreAndDeleteAfterAsking)
{
    // The three files share two categories, one malwareSignature and two userLaunchAgent, so the
    // category badge has to name the second with "2×".
    const QuarantineRecord script = isolate(QStringLiteral("a.sh"), 0750, FindingCategory::malwareSignature);
    const QuarantineRecord agent = isolate(QStringLiteral("b.plist"), 0640, FindingCategory::userLaunchAgent);
    isolate(QStringLiteral("c.bin"), 0600, FindingCategory::userLaunchAgent);
    ASSERT_TRUE(showsCards(3));
    settle();
    EXPECT_EQ(item("vaultTitle")->property("text"), "Quarantine Vault (3)");
    EXPECT_EQ(in(item("countBadge"), "badgeValue")->property("text"), "3");
    EXPECT_EQ(in(item("categoryBadge"), "badgeValue")->property("text"), "2×");
    EXPECT_EQ(in(item("categoryBadge"), "badgeLabel")->property("text"),
              GuardKindNames::of(FindingCategory::userLaunchAgent));

    // Opening a second card closes the first; "Collapse" closes the open one.
    QQuickItem* first = cardOf("a.sh");
    QQuickItem* second = cardOf("b.plist");
    ASSERT_TRUE(first && second);
    click(in(first, "cardDetailsToggle"));
    // The open details push the cards below further down, so the next click has to wait until they
    // stop moving.
    ASSERT_TRUE(detailsOpen(first));
    EXPECT_TRUE(first->property("expanded").toBool());
    EXPECT_EQ(in(first, "detailsDigest")->property("text"), script.sha256);
    {
        // Switching the language while the card is open has to reword it in place. Mode 0750 is
        // shown in octal without its leading zero, and the former language returns at the end of
        // the block.
        const InLanguage polish(AppLanguage::polish);
        EXPECT_EQ(in(first, "detailsPermissions")->property("text"), "Prawa oryginalne: 750");
    }
    EXPECT_EQ(in(first, "detailsVaultPath")->property("text"), script.vaultURL.path());
    click(in(first, "detailsCopyDigest"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), script.sha256);
    click(in(second, "cardDetailsToggle"));
    settle();
    EXPECT_FALSE(first->property("expanded").toBool());
    EXPECT_TRUE(second->property("expanded").toBool());
    click(in(second, "cardDetailsToggle"));
    settle();
    EXPECT_FALSE(second->property("expanded").toBool());

    // A restore needs no question and gives the file back its mode.
    click(in(first, "cardRestore"));
    // The list is not asked for here: after a restore the controller has to renew it by itself.
    ASSERT_TRUE(showsCardsNow(2)) << alertText();
    EXPECT_EQ(modeOf(downloads() + "/a.sh"), mode_t(0750));
    EXPECT_FALSE(itemFolderExists(script));

    // Deleting one asks first, naming the file; cancelling keeps it.
    click(in(cardOf("b.plist"), "cardDelete"));
    settle();
    ASSERT_TRUE(shown(item("deleteOneConfirmation")));
    EXPECT_EQ(in(item("deleteOneConfirmation"), "alertTitle")->property("text"),
              "Permanently delete b.plist from quarantine");
    click(in(item("deleteOneConfirmation"), "alertCancel"));
    // Gives a deletion started by mistake the time to show, so the checks below do not pass merely
    // by being early.
    spinFor(100ms);
    EXPECT_FALSE(shown(item("deleteOneConfirmation")));
    EXPECT_EQ(cards().size(), 2);
    EXPECT_TRUE(itemFolderExists(agent));

    click(in(cardOf("b.plist"), "cardDelete"));
    settle();
    click(in(item("deleteOneConfirmation"), "alertConfirm"));
    ASSERT_TRUE(showsCardsNow(1)) << alertText();
    EXPECT_FALSE(itemFolderExists(agent));
    // Deleting must not put the file back where it came from, as a restore does.
    EXPECT_FALSE(QFile::exists(downloads() + "/b.plist"));
    EXPECT_FALSE(controller->showAlert()) << alertText();
    expectNoWarnings();
}

TEST_F(GuardVaultScreenTest, DeleteAllAsksThenEmptiesTheVault)
{
    for (const char* name : {"x1", "x2", "x3"})
        isolate(QString::fromLatin1(name), 0644, FindingCategory::malwareSignature);
    ASSERT_TRUE(showsCards(3));
    click(item("vaultDeleteAll"));
    settle();
    ASSERT_TRUE(shown(item("deleteAllConfirmation")));
    EXPECT_EQ(in(item("deleteAllConfirmation"), "alertTitle")->property("text"),
              "Permanently delete 3 file(s) from quarantine");
    click(in(item("deleteAllConfirmation"), "alertCancel"));
    spinFor(100ms);
    // Asks the vault itself and not the screen, so a cancel that deleted files behind unchanged
    // cards would be caught.
    EXPECT_EQ(vault.manager().listQuarantinedItems().size(), 3);

    click(item("vaultDeleteAll"));
    settle();
    click(in(item("deleteAllConfirmation"), "alertConfirm"));
    ASSERT_TRUE(waitUntil([&] { return controller->quarantinedItems().isEmpty() && cards().isEmpty(); }))
        << alertText();
    settle();
    EXPECT_TRUE(shown(item("vaultEmpty")));
    // Only folders are listed, one of which belongs to each item, so other files in the vault
    // folder do not matter here.
    EXPECT_TRUE(QDir(vaultFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    expectNoWarnings();
}

TEST_F(GuardVaultScreenTest, ARestoreOntoAnExistingFileFailsAndTheCardStays)
{
    const QuarantineRecord record =
        isolate(QStringLiteral("taken.sh"), 0700, FindingCategory::malwareSignature);
    // Isolating took the original away from this path. A different file now stands there, and the
    // restore must not replace it.
    ASSERT_TRUE(writeFile(downloads() + "/taken.sh", "a new file in its place"));
    ASSERT_TRUE(showsCards(1));
    click(in(cardOf("taken.sh"), "cardRestore"));
    ASSERT_TRUE(waitUntil([&] { return controller->showAlert(); }));
    EXPECT_TRUE(controller->alertMessage().value_or(QString()).startsWith("Restore error: ")) << alertText();
    settle();
    // A failed restore has to leave both the card and the item's folder, so the file can still be
    // restored later.
    EXPECT_EQ(cards().size(), 1);
    EXPECT_TRUE(itemFolderExists(record));
    // The contents are compared, because the file merely existing would not tell whether it had
    // been overwritten.
    QFile kept(downloads() + "/taken.sh");
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "a new file in its place");
}

TEST_F(GuardVaultScreenTest, ALongThreatNameWrapsWholeUnderItsCategory)
{
    // A family and a file name with no space to break at, under Polish's long category name.
    const InLanguage polish(AppLanguage::polish);
    const QString name = QStringLiteral("Faktura_VAT_2025-03_korekta_ostateczna_do_zaplaty.pdf.command");
    const QString path = downloads() + QLatin1Char('/') + name;
    ASSERT_TRUE(writeFile(path, "payload"));
    // Built from a kind and its arguments, not as plain text, so the sentence can be worded in
    // Polish when the card is drawn.
    const GuardSentence threat = GuardSentence::of(GuardPhraseKind::titleDetectionInFile,
                                                   {QStringLiteral("Shell.Dropper.Disguised"), name});
    vault.manager().isolate(QUrl::fromLocalFile(path), threat, FindingCategory::malwareSignature);
    ASSERT_TRUE(showsCards(1));
    QQuickItem* card = cards().first();
    QQuickItem* threatName = in(card, "cardThreatName");
    QQuickItem* originalPath = in(card, "cardOriginalPath");
    EXPECT_EQ(threatName->property("text").toString(), threat.polish());
    // The card's text stack is placed on the frame after the card is made; a busy machine may
    // show the card before that.
    const auto placed = [&] {
        // The width has to equal the file name's, and the text's bottom, measured within the card,
        // must not pass the top of the path below. A bottom at 60 with the path at 64 passes; with
        // the path at 56 it fails.
        return threatName->width() > 0 && threatName->width() == in(card, "cardFileName")->width() &&
               threatName->mapToItem(card, QPointF(0, threatName->height())).y() <=
                   originalPath->mapToItem(card, QPointF(0, 0)).y();
    };
    // Whole, on the file name's full width, and the lines below move down to make room for it.
    EXPECT_TRUE(waitUntil(placed)) << threatName->width() << " " << in(card, "cardFileName")->width();
    // Not truncated and on more than one line together mean that the name was wrapped. Either
    // check alone would also hold in some wrong layout.
    EXPECT_FALSE(threatName->property("truncated").toBool()) << threatName->property("lineCount").toInt();
    EXPECT_GT(threatName->property("lineCount").toInt(), 1);
    expectNoWarnings();
}

TEST_F(GuardVaultScreenTest, BadMetadataIsLeftOutAndAPathOutsideTheVaultIsRefused)
{
    // The folder has a name shaped like an item's identifier, so only its unreadable metadata sets
    // it apart.
    const QString broken = vaultFolder() + "/5A1D2F36-0000-4000-8000-000000000001";
    ASSERT_TRUE(QDir().mkpath(broken));
    ASSERT_TRUE(writeFile(broken + "/metadata.json", "{ this is not JSON"));

    // A record whose payload has been pointed at a file of the user's.
    const QString outside = home() + "/Documents/keep.txt";
    ASSERT_TRUE(QDir().mkpath(home() + "/Documents"));
    ASSERT_TRUE(writeFile(outside, "the user's own file"));
    QuarantineRecord record = isolate(QStringLiteral("moved.sh"), 0644, FindingCategory::malwareSignature);
    // Has to be taken before vaultURL is changed on the next line, since it is derived from that
    // URL.
    const QString itemFolder = QFileInfo(record.vaultURL.toLocalFile()).path();
    record.vaultURL = QUrl::fromLocalFile(outside);
    // Only the metadata on disk is rewritten; the real payload stays in its folder. The controller
    // then reads the altered path from the vault as it would any record.
    ASSERT_TRUE(writeFile(itemFolder + "/metadata.json", record.metadataFileContents()));

    // One card, not two: the broken folder is left out, while the altered record is still listed
    // and is refused only when it is to be deleted.
    ASSERT_TRUE(showsCards(1));
    click(in(cardOf("moved.sh"), "cardDelete"));
    settle();
    click(in(item("deleteOneConfirmation"), "alertConfirm"));
    ASSERT_TRUE(waitUntil([&] { return controller->showAlert(); }));
    EXPECT_TRUE(controller->alertMessage().value_or(QString()).startsWith("Delete error: ")) << alertText();
    EXPECT_TRUE(QFile::exists(outside));
    // Deleting an item takes away its payload's folder, and for this record that would be
    // Documents. So the folder is checked as well as the file.
    EXPECT_TRUE(QDir(home() + "/Documents").exists());
    EXPECT_TRUE(QDir(itemFolder).exists());
    EXPECT_TRUE(QDir(broken).exists()) << "nothing unreadable is touched either";
}

// The digest buttons hand the record's digest to the controller, which decides what may be
// looked up; a card shows "—" and no copy button without one.
TEST(GuardVaultLookupTest, BothLookupButtonsPassTheDigestOn)
{
    registerQmlTypes();
    GuardControllerStandIn controller;
    QuarantineRecord withoutDigest;
    withoutDigest.id = QUuid::createUuid();
    // The file name contains a tag, and the card has to show it as text and not apply it as
    // markup.
    withoutDigest.originalURL = QUrl::fromLocalFile("/home/u/<b>x.sh");
    withoutDigest.vaultURL = QUrl::fromLocalFile("/v/payload_x.sh");
    withoutDigest.quarantinedAt = QDateTime::currentDateTimeUtc();
    QuarantineRecord unknown = withoutDigest;
    // The copy needs an identifier of its own, or the two records would stand for the same item.
    unknown.id = QUuid::createUuid();
    unknown.sha256 = QStringLiteral("unknown");
    controller.quarantinedItems = GuardVaultList({withoutDigest, unknown});
    QmlLoadChecker checker;
    ASSERT_TRUE(checker.loadWithProperties(
        QUrl::fromLocalFile(QStringLiteral(ZELVIX_GUARD_SCREENS_QML "/VaultHarness.qml")).toString(),
        {{"controller", QVariant::fromValue<QObject*>(&controller)}}))
        << checker.warnings().join('\n').toStdString();
    // No wait for the cards is needed, because the list was filled before the screen was loaded.
    const QList<QQuickItem*> cards = QuickItemSearch::findItems(checker.root(), "vaultCard");
    ASSERT_EQ(cards.size(), 2);
    EXPECT_EQ(findItem(cards[0], "cardFileName")->property("text"), "<b>x.sh");
    click(findItem(cards[0], "cardDetailsToggle"));
    ASSERT_TRUE(detailsOpen(cards[0]));
    EXPECT_EQ(findItem(cards[0], "detailsDigest")->property("text"), "—");
    EXPECT_FALSE(shown(findItem(cards[0], "detailsCopyDigest")));
    click(findItem(cards[0], "cardLookUp"));
    click(findItem(cards[0], "detailsLookUp"));
    click(findItem(cards[1], "cardLookUp"));
    click(findItem(checker.root(), "vaultRefresh"));
    // The first card's two buttons pass on nothing after the colon, and the second card's passes
    // "unknown" unchanged. So the screen neither filters nor alters what it hands over.
    EXPECT_EQ(controller.calls, QStringList({"openVirusTotal:", "openVirusTotal:", "openVirusTotal:unknown",
                                             "refreshQuarantineList"}));
    EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
}

} // namespace
} // namespace zelvix::test
