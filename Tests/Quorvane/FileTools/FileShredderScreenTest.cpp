/*
 * Drives the shredder's screen through a QML harness and checks what it shows against the queue
 * and the files on disk. A test hands a real FileShredder to the harness, clicks items or drops
 * URLs, and reads the result from items found by name. Measuring and shredding finish later, so
 * tests wait for the value or signal first and then let the screen settle before reading it. A few
 * tests leave QML out and check the screen model, the text functions or the file panel directly.
 * The language is shared by the whole process, so the fixture resets it around each test.
 */
#include "texts/AppLanguage.h"
#include "EventWait.h"
#include "FileAndFolderPicker.h"
#include "FileShredder.h"
#include "file-tools/FileShredderPresenter.h"
#include "FileShredderScreenModel.h"
#include "QmlLoadChecker.h"
#include "QmlRegistration.h"
#include "RowChangeLog.h"
#include "ScreenEvents.h"
#include "preferences/Settings.h"
#include "ShredderTestSupport.h"

#include <QAbstractItemView>
#include <QQuickItem>
#include <QSignalSpy>


using namespace zelvix;
using namespace zelvix::test;

namespace {

QString harness()
{
    // The folder macro is joined to the file name by the compiler, so it has to expand to a string
    // literal.
    return QUrl::fromLocalFile(QStringLiteral(ZELVIX_FILE_TOOLS_QML "/ShredderHarness.qml")).toString();
}

// Keeps what the tests share: the language, a file tree and short ways to load the harness and
// read items from it. The tests create the operations, then the shredder, then the checker, so
// they are destroyed in the opposite order and none outlives what it uses.
class FileShredderScreenTest : public ::testing::Test
{
protected:
    // The QML types must be registered before a harness that uses them is loaded. The texts are
    // compared in English unless a test changes the language itself.
    void SetUp() override
    {
        registerQmlTypes();
        Settings::shared().setLanguage(AppLanguage::english);
    }
    // Some tests end in another language, such as the loop over all of them, and that setting
    // would otherwise reach tests outside this fixture.
    void TearDown() override { Settings::shared().setLanguage(AppLanguage::english); }

    // The services hold only the address of the operations, so the operations must outlive the
    // shredder. The completion sound is replaced by an empty function to keep the batches silent.
    FileShredder::Services services(platform::ShreddingOperations& operations)
    {
        FileShredder::Services s;
        s.operations = &operations;
        s.playCompletionSound = [] {};
        return s;
    }

    // A failed expectation does not stop the test, so the result is also returned and the callers
    // assert it before they look for items.
    bool load(QmlLoadChecker& checker, FileShredder& shredder)
    {
        const bool loaded = checker.loadWithProperties(harness(), {{"testShredder", QVariant::fromValue<QObject*>(&shredder)}});
        EXPECT_TRUE(loaded) << checker.warnings().join('\n').toStdString();
        return loaded;
    }
    static QQuickItem* find(const QmlLoadChecker& checker, const QString& name)
    {
        return findItem(checker.root(), name);
    }
    static FileShredderScreenModel* screen(const QmlLoadChecker& checker)
    {
        // The model is taken from the loaded item, so a drop or a picker set on it reaches the
        // same object that the screen shows.
        return find(checker, "shredderScreen")->property("screen").value<FileShredderScreenModel*>();
    }
    static QString text(const QmlLoadChecker& checker, const QString& name)
    {
        return find(checker, name)->property("text").toString();
    }
    static QString bannerText(const QmlLoadChecker& checker, const QString& banner)
    {
        // The search starts at the given banner because both banners contain an item named
        // "bannerText".
        return findItem(find(checker, banner), "bannerText")->property("text").toString();
    }
    static void expectNoWarnings(const QmlLoadChecker& checker)
    {
        EXPECT_TRUE(checker.warnings().isEmpty()) << checker.warnings().join('\n').toStdString();
    }

    // Each test gets a new tree. As a member it is still there when the shredder and the screen,
    // which are locals of the test, are destroyed.
    ShredderTree tree;
};

} // namespace

TEST_F(FileShredderScreenTest, AnEmptyQueueShowsTheDropZoneAndTheModesOnly)
{
    ScriptedOperations operations;
    FileShredder shredder(services(operations));
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, shredder));
    EXPECT_TRUE(shown(find(checker, "shredderDropZone")));
    EXPECT_TRUE(shown(find(checker, "shredderMode_quickForce")));
    // These items are found by name and then checked for being shown, so they have to exist in the
    // loaded screen even while hidden.
    for (const char* hidden : {"shredderQueue", "shredderShredButton", "shredderProgress", "shredderSuccessBanner",
                               "shredderErrorBanner", "shredderConfirmation"})
        EXPECT_FALSE(shown(find(checker, hidden))) << hidden;
    EXPECT_EQ(find(checker, "shredderDropSymbol")->property("name").toString(), "arrow.down.doc");
    EXPECT_EQ(text(checker, "shredderModeDescription"),
              "Remove lock flags (chattr/chmod) & delete immediately");

    click(find(checker, "shredderMode_militaryDoD"));
    EXPECT_EQ(shredder.shredMode(), ShredMode::militaryDoD);
    // The mode has already changed in the shredder, but the description and the symbol are read
    // only after the screen has had time to follow.
    QmlLoadChecker::settle();
    EXPECT_EQ(text(checker, "shredderModeDescription"),
              "Military-grade 3-pass overwrite with sync to prevent recovery");
    EXPECT_EQ(find(checker, "shredderModeSymbol")->property("name").toString(), "checkmark.shield.fill");
    expectNoWarnings(checker);
}

// Loads the screen afresh in each language and measures the three mode chips, since a longer
// translation may cut a title or push a chip out of the window.
TEST_F(FileShredderScreenTest, EveryModeTitleStaysWholeInEveryLanguage)
{
    ScriptedOperations operations;
    FileShredder shredder(services(operations));
    for (const AppLanguage language : AppLanguages::allCases) {
        Settings::shared().setLanguage(language);
        QmlLoadChecker checker;
        ASSERT_TRUE(load(checker, shredder));
        QmlLoadChecker::settle();
        // Starting at -1 lets the first chip begin at 0. After that each chip must begin beyond
        // the right edge of the one before, so overlapping chips or a wrapped row fail.
        qreal previousRight = -1;
        for (const char* mode : {"shredderMode_quickForce", "shredderMode_secureZero", "shredderMode_militaryDoD"}) {
            QQuickItem* chip = find(checker, mode);
            QQuickItem* title = findItem(chip, "shredderModeTitle");
            const QString where = AppLanguages::rawValue(language) + ' ' + mode;
            EXPECT_FALSE(title->property("truncated").toBool()) << where.toStdString();
            EXPECT_LE(title->height(), chip->height()) << where.toStdString();
            // A chip's own coordinates are relative to its parent, so its box is mapped to the
            // root before it is compared with its neighbour and the window's width.
            const QRectF box = chip->mapRectToItem(checker.root(), chip->boundingRect());
            EXPECT_GT(box.left(), previousRight) << where.toStdString();
            EXPECT_LE(box.right(), checker.root()->width()) << where.toStdString();
            previousRight = box.right();
        }
        expectNoWarnings(checker);
    }
}

// Feeds the queue through drops and through the panel. The same file arrives three times and must
// be queued once; web addresses are left out.
TEST_F(FileShredderScreenTest, DropsAndThePanelQueueLocalItemsOnce)
{
    ScriptedOperations operations;
    FileShredder shredder(services(operations));
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, shredder));
    const QString a = tree.file("report.pdf", QByteArray(2000, 'r'));
    const QString b = tree.folder("photos");
    tree.file("photos/one.jpg", QByteArray(1000, 'j'));

    EXPECT_TRUE(screen(checker)->handleDrop({QUrl::fromLocalFile(a), QUrl("https://127.0.0.1/etc/passwd")}));
    EXPECT_TRUE(screen(checker)->handleDrop({QUrl::fromLocalFile(a)}));
    // The drop is still reported as handled although nothing in it can be queued, so the return
    // value does not tell whether the queue grew.
    EXPECT_TRUE(screen(checker)->handleDrop({QUrl("http://127.0.0.1/")}));
    QString prompt;
    // Replaces the file panel, which would otherwise wait for a user. It returns the file already
    // queued together with a new folder and keeps the prompt it was given.
    screen(checker)->setPicker([&](const QString& asked) {
        prompt = asked;
        return QStringList{a, b};
    });
    click(find(checker, "shredderBrowseButton"));
    EXPECT_EQ(prompt, "Select Files to Shred");
    EXPECT_EQ(shredder.selectedURLs(), (QList<QUrl>{QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)}));

    // Sizes arrive after the items are queued, so the text is waited for. Units are decimal: 2000
    // bytes in the file and 1000 in the folder give 3 KB.
    ASSERT_TRUE(waitUntil([&] { return text(checker, "shredderTotalSize") == "Total size: 3 KB"; }))
        << text(checker, "shredderTotalSize").toStdString();
    EXPECT_TRUE(shown(find(checker, "shredderQueue")));
    EXPECT_EQ(text(checker, "shredderQueuedFiles"), "Files to shred (2):");
    EXPECT_EQ(findItem(find(checker, "shredderRow_1"), "shredderRowSize")->property("text").toString(), "1 KB");

    // Rows are numbered from 0 in queue order, so row 1 is the folder and the file must remain.
    click(findItem(find(checker, "shredderRow_1"), "shredderRowRemove"));
    EXPECT_EQ(shredder.selectedURLs(), QList<QUrl>{QUrl::fromLocalFile(a)});
    expectNoWarnings(checker);
}

TEST_F(FileShredderScreenTest, TheConfirmationNamesCountAndSizeAndCancelsCleanly)
{
    ScriptedOperations operations;
    FileShredder shredder(services(operations));
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, shredder));
    const QString a = tree.file("a.txt", QByteArray(1000, 'a'));
    const QString b = tree.file("b.txt", QByteArray(2000, 'b'));
    shredder.addURLs({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    // The confirmation text includes the total size, so the button is clicked only after both
    // files have been measured.
    ASSERT_TRUE(waitUntil([&] { return shredder.totalSelectedBytes() == 3000; }));
    QmlLoadChecker::settle();

    click(find(checker, "shredderShredButton"));
    QQuickItem* alert = find(checker, "shredderConfirmation");
    ASSERT_TRUE(shown(alert));
    EXPECT_EQ(findItem(alert, "alertTitle")->property("text").toString(), "Permanently Shred Files?");
    EXPECT_EQ(findItem(alert, "alertMessage")->property("text").toString(),
              "Are you sure you want to permanently erase 2 item(s) (3 KB)? This action is irreversible.");
    // Cancelling must leave both the queue and the files alone, so that the second click on the
    // button can ask about the same items.
    click(findItem(alert, "alertCancel"));
    EXPECT_FALSE(shown(alert));
    EXPECT_EQ(shredder.selectedURLs().size(), 2);
    EXPECT_TRUE(ShredderTree::present(a));

    click(find(checker, "shredderShredButton"));
    // The spy exists before the confirming click because that click starts the batch.
    QSignalSpy finished(&shredder, &FileShredder::batchFinished);
    click(findItem(alert, "alertConfirm"));
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(ShredderTree::present(a));
    EXPECT_FALSE(shown(find(checker, "shredderQueue")));
    EXPECT_TRUE(shown(find(checker, "shredderSuccessBanner")));
    EXPECT_EQ(bannerText(checker, "shredderSuccessBanner"), "Successfully shredded 2 item(s), freed 3 KB.");
    expectNoWarnings(checker);
}

// Uses the screen model without QML and checks that removing an item removes its row and leaves
// the other row in the list. Rebuilding the list would cost a view its position and its row items.
TEST_F(FileShredderScreenTest, TheQueueRowsFollowTheQueueInPlace)
{
    ScriptedOperations operations;
    FileShredder shredder(services(operations));
    FileShredderScreenModel screen;
    screen.setShredder(&shredder);
    const QString a = tree.file("a.txt", QByteArray(1000, 'a'));
    const QString b = tree.file("b.txt", QByteArray(2000, 'b'));
    shredder.addURLs({QUrl::fromLocalFile(a), QUrl::fromLocalFile(b)});
    ASSERT_TRUE(waitUntil([&] { return shredder.totalSelectedBytes() == 3000; }));
    QmlLoadChecker::settle();
    ASSERT_EQ(screen.rows().size(), 2u);
    EXPECT_EQ(screen.rows().at(1).name, "b.txt");
    EXPECT_EQ(screen.rows().at(1).sizeText, "2 KB");

    // The log starts once both rows are in place, so it does not hold the changes that added them.
    RowChangeLog changes(*screen.rowList());
    shredder.removeAt(0);
    QmlLoadChecker::settle();
    // One removal from index 0 to index 0 is the entire change. A list that was cleared and filled
    // again would log something else.
    EXPECT_EQ(changes.log, QStringList{"-0..0"});
    ASSERT_EQ(screen.rows().size(), 1u);
    EXPECT_EQ(screen.rows().front().name, "b.txt");
}

// Holds the batch at its first file so that the running state can be looked at for as long as
// needed, then lets it go and checks the finished state.
TEST_F(FileShredderScreenTest, ARunningBatchDisablesTheButtonAndShowsItsProgress)
{
    ScriptedOperations operations;
    // The hook below refers to the gate, so the gate is declared before the shredder and outlives
    // it.
    Gate gate;
    operations.beforeLocate = [&gate](const QString& path) { gate.arriveAt(path); };
    FileShredder shredder(services(operations));
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, shredder));
    const QString first = tree.file("a", "a");
    // The hold is set before the batch starts; otherwise the first file could already be past the
    // gate.
    gate.holdAt(first);
    shredder.addURLs({QUrl::fromLocalFile(first), QUrl::fromLocalFile(tree.file("b", "b"))});
    shredder.shredSelectedFiles();
    ASSERT_TRUE(waitUntil([&] { return gate.arrived(); }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(find(checker, "shredderShredButton")->isEnabled());
    EXPECT_TRUE(shown(find(checker, "shredderProgress")));
    // The first of two items is still being held, so none is finished and the progress is 0.
    EXPECT_EQ(text(checker, "shredderPercent"), "0%");
    // The modes stay usable; a change is for the next batch.
    click(find(checker, "shredderMode_secureZero"));
    EXPECT_EQ(shredder.shredMode(), ShredMode::secureZero);

    // The batch is still held here, so the signal cannot have been sent before the spy is
    // connected.
    QSignalSpy finished(&shredder, &FileShredder::batchFinished);
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find(checker, "shredderProgress")));
    // The percentage is read from a hidden item: the progress display goes away but keeps its last
    // value.
    EXPECT_EQ(text(checker, "shredderPercent"), "100%");
    expectNoWarnings(checker);
}

// One batch has a success and a failure, so both banners appear together. Clearing the queue then
// takes away the error but keeps the report of what was shredded.
TEST_F(FileShredderScreenTest, BothBannersShowAndClearingHidesOnlyTheError)
{
    ScriptedOperations operations;
    operations.unwritable = {"locked"};
    FileShredder shredder(services(operations));
    // The failure depends on a refused open for writing. Quick force does not open files for
    // writing, so under it the locked file would be removed too.
    shredder.setShredMode(ShredMode::secureZero);
    QmlLoadChecker checker;
    ASSERT_TRUE(load(checker, shredder));
    const QString locked = tree.file("locked", QByteArray(10, 'l'));
    shredder.addURLs({QUrl::fromLocalFile(tree.file("free", QByteArray(1000, 'f'))), QUrl::fromLocalFile(locked)});
    QSignalSpy finished(&shredder, &FileShredder::batchFinished);
    shredder.shredSelectedFiles();
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    QmlLoadChecker::settle();
    EXPECT_EQ(bannerText(checker, "shredderSuccessBanner"), "Successfully shredded 1 item(s), freed 1 KB.");
    EXPECT_TRUE(shown(find(checker, "shredderErrorBanner")));
    EXPECT_EQ(bannerText(checker, "shredderErrorBanner"),
              QStringLiteral("Could not shred ") + locked +
                  QStringLiteral(": Cannot open the file for writing"));

    // Puts an item in the queue so that clearing has something to remove; the last checks expect
    // an empty queue and no error.
    shredder.addURLs({QUrl::fromLocalFile(locked)});
    QmlLoadChecker::settle();
    click(find(checker, "shredderClearQueue"));
    QmlLoadChecker::settle();
    EXPECT_FALSE(shown(find(checker, "shredderErrorBanner")));
    EXPECT_TRUE(shown(find(checker, "shredderSuccessBanner")));
    EXPECT_TRUE(shredder.selectedURLs().isEmpty());
    expectNoWarnings(checker);
}

// The text functions look up the language on each call, so the same calls follow a change of the
// setting without any screen being loaded.
TEST_F(FileShredderScreenTest, TextsFollowTheLanguage)
{
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(FileShredderPresenter::queuedFilesText(3), QString::fromUtf8("Pliki do zniszczenia (3):"));
    // The size is formatted in decimal units here as well: 1500000 bytes become 1.5 MB.
    EXPECT_EQ(FileShredderPresenter::confirmMessage(2, 1500000),
              QString::fromUtf8("Czy na pewno trwale wymazać zaznaczone elementy (2, łącznie 1.5 MB)? Tej operacji "
                                "nie można cofnąć."));
    EXPECT_EQ(FileShredderPresenter::modeTitle(ShredMode::secureZero), QString::fromUtf8("Zerowanie (1 przebieg)"));
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(FileShredderPresenter::totalSizeText(0), "Total size: Zero KB");
    // A missing size gives an empty text, which keeps it apart from a known size of zero, shown as
    // "Zero KB".
    EXPECT_EQ(FileShredderPresenter::sizeText(std::nullopt), "");

    struct Percent
    {
        double progress;
        const char* text;
    };
    // The percentage is cut off and not rounded: 2/3 is 66.67 and shows as 66%, and 0.999 shows as
    // 99%. That way 100% does not appear before the progress is complete.
    for (const Percent& p : {Percent{0, "0%"}, Percent{0.25, "25%"}, Percent{2.0 / 3.0, "66%"},
                             Percent{0.999, "99%"}, Percent{1.0, "100%"}})
        EXPECT_EQ(FileShredderPresenter::percentText(p.progress), QLatin1String(p.text)) << p.progress;
    // The success banner needs a count above zero and a second argument of false; either one alone
    // is not enough.
    EXPECT_TRUE(FileShredderPresenter::showsSuccessBanner(1, false));
    EXPECT_FALSE(FileShredderPresenter::showsSuccessBanner(1, true));
    EXPECT_FALSE(FileShredderPresenter::showsSuccessBanner(0, false));
}

// Checks the file panel in two steps: accepting with nothing chosen must not return the folder
// being shown, and accepting a selected file must return that file.
TEST_F(FileShredderScreenTest, ThePanelChoosesFilesAndFoldersButNeverTheFolderShown)
{
    const QString file = tree.file("note.txt", "n");
    FileAndFolderPicker picker(QStringLiteral("Select Files to Shred"));
    picker.setDirectory(tree.path("."));
    // The panel must be Qt's own dialog, because a native one has no item views whose selection
    // mode could be set.
    EXPECT_TRUE(picker.testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(picker.labelText(QFileDialog::Accept), "Select Files to Shred");
    for (QAbstractItemView* view : picker.findChildren<QAbstractItemView*>()) {
        if (view->objectName() == "listView") {
            EXPECT_EQ(view->selectionMode(), QAbstractItemView::ExtendedSelection);
        }
    }
    picker.accept();
    // Rejected is also the result a dialog starts with, so this shows that accepting did not close
    // the panel with a choice.
    EXPECT_EQ(picker.result(), int(QDialog::Rejected));
    EXPECT_TRUE(picker.chosenPaths().isEmpty());

    picker.selectFile(file);
    picker.accept();
    EXPECT_EQ(picker.result(), int(QDialog::Accepted));
    EXPECT_EQ(picker.chosenPaths(), QStringList{file});
}
