/*
 * Tests the Polish Markdown security report, from the text built out of prepared audit results to
 * the file saved on the desktop. Text tests fill an AuditReportInputs, render it through a
 * GuardAuditReporter on a fixed host, and compare whole golden files or chosen fragments. Saving
 * tests work in a TemporaryHome, so the desktop folder and its files belong to the test, and the
 * clock is passed in as a function. The last two tests cover the helpers beneath the report:
 * reading host information files and filling placeholders. Tests that change the C locale or the
 * umask restore them before their first assertion.
 */
#include "AuditReportInputs.h"
#include "TestLocations.h"
#include "HardwareSpyAuditor.h"
#include "MachineArchitecture.h"
#include "UnprivilegedChild.h"
#include "UserFacingError.h"
#include "fake/FakeCaptureDevices.h"
#include "fake/FakeToolRunner.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <clocale>

#include <sys/stat.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

QString golden(const char* name)
{
    QFile file(QStringLiteral(ZELVIX_FIXTURES_DIR "/GuardAuditReport/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("missing golden file ") + file.fileName();
    return QString::fromUtf8(file.readAll());
}

// A report on a home of its own whose desktop is "Pulpit", named by user-dirs.dirs.
class TemporaryHome
{
public:
    // Writes the folder configuration but does not create the desktop itself. Tests that save
    // successfully must call mkpath on desktop() first, and the missing-folder test relies on its
    // absence.
    TemporaryHome()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("home/.config"));
        // $HOME stays literal in the file, so the code that reads it has to expand it. The QFile
        // closes when the constructor ends, which puts the line on disk before a reporter can look
        // for it.
        QFile dirs(home() + QStringLiteral("/.config/user-dirs.dirs"));
        if (dirs.open(QIODevice::WriteOnly))
            dirs.write("XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n");
    }
    QString home() const { return m_dir.filePath(QStringLiteral("home")); }
    QString desktop() const { return home() + QStringLiteral("/Pulpit"); }
    // Takes the fixed host and replaces only its clock. The reporter does not keep the temporary
    // directory alive, so the TemporaryHome must outlive any reporter that saves.
    GuardAuditReporter reporter(std::function<QDateTime()> now) const
    {
        AuditReportHost host = fixedHost({}, {});
        host.now = std::move(now);
        return GuardAuditReporter(host, platform::UserFolders(platform::HostPaths(m_dir.path(), home())));
    }
    // Hidden files are listed too, so a leftover temporary dot file would be noticed. Names come
    // back sorted, and a folder that does not exist gives an empty list.
    QStringList desktopEntries() const
    {
        return QDir(desktop()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    }

private:
    // Deletes the whole tree on destruction, including the saved reports.
    QTemporaryDir m_dir;
};

// An unreadable file gives a null string, which compares equal to an empty one, so use this only
// where the expected text is not empty.
QString readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(GuardAuditReporterTest, ReportsMatchTheHandWrittenOnes)
{
    const struct
    {
        const char* file;
        AuditReportInputs inputs;
        QString computerName;
        QString version;
    } cases[] = {
        {"empty.md", AuditReportInputs(), QString(), QString()},
        {"full.md", fullInputs(), QStringLiteral("Pracownia Ani"),
         QStringLiteral("Debian GNU/Linux 12 (bookworm)")},
        {"boundaries.md", boundaryInputs(), QString(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // Rendering needs no real folders, so default UserFolders are enough here; only the saving
        // tests need a home.
        const GuardAuditReporter reporter(fixedHost(c.computerName, c.version), platform::UserFolders());
        const QStringList expected = golden(c.file).split(QLatin1Char('\n'));
        const QStringList actual = c.inputs.markdown(reporter).split(QLatin1Char('\n'));
        // Comparing up to the shorter length reports the first differing line with its number
        // instead of two whole documents. ASSERT_EQ leaves the test there, so later cases do not
        // run after a mismatch.
        for (qsizetype i = 0; i < std::min(expected.size(), actual.size()); ++i)
            ASSERT_EQ(actual[i].toStdString(), expected[i].toStdString()) << "line " << i + 1;
        // Reached only when the shared lines agree; it catches a report that stops early or runs
        // on past the golden text.
        EXPECT_EQ(actual.size(), expected.size());
    }
}

TEST(GuardAuditReporterTest, TheCameraAndMicrophoneSectionShowsTheSpyAuditorsReport)
{
    platform::FakeCaptureDevices devices;
    devices.setCameras({"Integrated Camera", "USB Cam"});
    devices.setMicrophones({"Built-in Audio Analog Stereo"});
    // Of the three clients set here and below, firefox is the trusted one, which leaves spyd and
    // the nameless microphone client: the two alerts expected in the section.
    devices.setCameraClients({{4242, "spyd", "/dev/video0"}, {17, "firefox", "/dev/video0"}});
    devices.setMicrophoneClients({{31, "", "alsa_input.pci"}});
    platform::FakeToolRunner runner; // no log tool here
    const HardwareSpyAuditor auditor(devices, runner, [](qint32) { return std::nullopt; });

    AuditReportInputs inputs;
    inputs.hardware = AuditHardwareShieldSummary::from(auditor.auditHardwareAccess());
    const QString markdown = inputs.markdown(GuardAuditReporter(fixedHost({}, {}), platform::UserFolders()));
    // The section runs to the end of the report. If the heading were missing, indexOf would give
    // -1 and mid the whole text, and the startsWith check below would then fail.
    const QString section = markdown.mid(markdown.indexOf(QStringLiteral("## 11.")));
    // The trusted browser raises no alert; a client without a name is named by its number.
    EXPECT_TRUE(section.startsWith(QStringLiteral("## 11. Ochrona Sprzętowa Peryferiów AV (Hardware Shield)\n"
                                                  "Podłączone kamery: **Integrated Camera, USB Cam**  \n"
                                                  "Podłączone mikrofony: **Built-in Audio Analog Stereo**  \n"
                                                  "Aktywne alerty podsłuchu AV: **2**\n")))
        << section.toStdString();
    EXPECT_TRUE(section.contains(QStringLiteral("| **Kamera wideo** | `spyd` | 4242 | ")));
    EXPECT_TRUE(section.contains(QStringLiteral("| **Mikrofon** | `Proces_31` | 31 | ")));
    EXPECT_FALSE(section.contains(QStringLiteral("firefox")));

    // The devices stay connected and only their clients go. The same auditor is asked again, so
    // the zero shows that an audit reads the current clients and does not repeat its earlier
    // result.
    devices.setCameraClients({});
    devices.setMicrophoneClients({});
    inputs.hardware = AuditHardwareShieldSummary::from(auditor.auditHardwareAccess());
    EXPECT_TRUE(inputs.markdown(GuardAuditReporter(fixedHost({}, {}), platform::UserFolders()))
                    .contains(QStringLiteral("Aktywne alerty podsłuchu AV: **0**\n*Żaden nieautoryzowany")));
}

TEST(GuardAuditReporterTest, LongListsStopAtTheirLimitsWithACountOfTheRest)
{
    // The first case sits exactly on both limits, the second is one above, and the third is well
    // above: 45 - 30 and 40 - 25 both leave 15. A null tail means that no line about a remainder
    // may appear.
    const struct
    {
        int permissions;
        int sockets;
        int permissionRows;
        int socketRows;
        const char* permissionsTail;
        const char* socketsTail;
    } cases[] = {
        {30, 25, 30, 25, nullptr, nullptr},
        {31, 26, 30, 25, "*... oraz 1 innych uprawnień w bazie com.apple.TCC.*",
         "*... oraz 1 innych gniazd procesów.*"},
        {45, 40, 30, 25, "*... oraz 15 innych uprawnień w bazie com.apple.TCC.*",
         "*... oraz 15 innych gniazd procesów.*"},
    };
    const GuardAuditReporter reporter(fixedHost({}, {}), platform::UserFolders());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permissions);
        AuditReportInputs in;
        for (int i = 0; i < c.permissions; ++i)
            in.permissions.append(permission(TCCPermissionCategory::camera, QStringLiteral("app"),
                                             CodeSignStatus::adHoc, false));
        for (int i = 0; i < c.sockets; ++i)
            in.connections.append(connection(1, QStringLiteral("sock"), 1, std::nullopt, std::nullopt));
        const QString report = in.markdown(reporter);
        // The leading newline makes this count rows that start a line, so the same words elsewhere
        // in the report are not counted.
        EXPECT_EQ(report.count(QStringLiteral("\n| Dostęp do kamery |")), c.permissionRows);
        EXPECT_EQ(report.count(QStringLiteral("\n| `sock` |")), c.socketRows);
        EXPECT_EQ(report.contains(QStringLiteral("innych uprawnień")), c.permissionsTail != nullptr);
        EXPECT_EQ(report.contains(QStringLiteral("innych gniazd")), c.socketsTail != nullptr);
        for (const char* tail : {c.permissionsTail, c.socketsTail}) {
            if (tail) {
                // The tail must follow a blank line. Directly below the last row, Markdown would
                // take it for one more row of the table.
                EXPECT_TRUE(
                    report.contains(QStringLiteral("|\n\n") + QString::fromUtf8(tail) + QLatin1Char('\n')));
            }
        }
    }
}

TEST(GuardAuditReporterTest, BytesOfHardBreaksEmojiEndAndDecimalPointUnderAPolishLocale)
{
    // The application sets the C library's locale from the environment; a Polish one must
    // not turn the duration's point into a comma.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    std::setlocale(LC_ALL, "pl_PL.UTF-8");
    // Qt formats through its own default locale, separate from the C library's, so both are
    // switched to Polish.
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    AuditReportInputs in = fullInputs();
    // 1234.5 must come out as 1234.50, with two decimals and a point, and 1234567 as plain digits
    // without the grouping that Polish number formatting would add.
    in.session->durationSeconds = 1234.5;
    in.session->itemsScannedCount = 1234567;
    const QByteArray bytes =
        in.markdown(GuardAuditReporter(fixedHost({}, {}), platform::UserFolders())).toUtf8();
    // The report is already rendered into bytes, so the locales can go back before the checks.
    // Qt's default is set to the C locale, not to a remembered earlier value.
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, previous.c_str());

    EXPECT_TRUE(bytes.contains("- **Czas trwania:** 1234.50 s\n"));
    EXPECT_TRUE(bytes.contains("- **Przeskanowane elementy:** 1234567\n"));
    EXPECT_TRUE(bytes.contains("**Stacja robocza:** Mac  \n"));
    // The escapes are UTF-8 for the Polish letters and for the warning sign followed by its emoji
    // variation selector. Dropping that selector would change the bytes while the text might still
    // look right. The two spaces before the newline are a Markdown hard break.
    EXPECT_TRUE(bytes.contains(
        "Certyfikaty g\xc5\x82\xc3\xb3wne (Root CA) obecne: **\xe2\x9a\xa0\xef\xb8\x8f WYKRYTO**  \n"));
    EXPECT_FALSE(bytes.endsWith('\n'));
    EXPECT_TRUE(
        bytes.endsWith("*Wygenerowano automatycznie przez Zelvix Guard Enterprise Security Center.*"));
    EXPECT_FALSE(bytes.contains('\r'));
}

TEST(GuardAuditReporterTest, AHardeningReportWithoutChecksKeepsItsBareHeader)
{
    AuditReportInputs in;
    // The section needs a value in the optional, so an empty report is assigned before its grade
    // is set. With no items, the score must read 0 / 0 and the table must end after its delimiter
    // row.
    in.hardening = HardeningAuditReport{};
    in.hardening->grade = QStringLiteral("F");
    const QString report = in.markdown(GuardAuditReporter(fixedHost({}, {}), platform::UserFolders()));
    EXPECT_TRUE(
        report.contains(QStringLiteral("Spełnione testy bezpieczeństwa: **0 / 0**\n\n"
                                       "| Mechanizm Bezpieczeństwa | Kategoria | Stan | Rekomendacja |\n"
                                       "| :--- | :--- | :---: | :--- |\n\n---\n")));
}

TEST(GuardAuditReporterTest, EveryTableRendersAsATableInPythonMarkdown)
{
    AuditReportInputs in = fullInputs();
    // One check becomes unavailable so that this kind of row also goes through the real Markdown
    // parser.
    in.hardening->items[1].isAvailable = false;
    const QString markdown =
        in.markdown(GuardAuditReporter(fixedHost({}, QStringLiteral("Debian GNU/Linux 12 (bookworm)")), platform::UserFolders()));
    // Each table has one delimiter line, so counting those lines counts the tables the report
    // means to have. The lower bound below keeps the later comparison from passing with zero on
    // both sides.
    const qsizetype tables = markdown.count(QRegularExpression(QStringLiteral("\\n\\| :---")));
    ASSERT_GE(tables, 7);

    QProcess python;
    // Python's Markdown package recognises pipe tables only with the tables extension; without it
    // the rows would become paragraph text.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys, markdown; "
                                 "sys.stdout.write(markdown.markdown(sys.stdin.read(), extensions=['tables']))")});
    ASSERT_TRUE(python.waitForStarted()) << "python3-markdown is installed by scripts/bootstrap";
    python.write(markdown.toUtf8());
    // The script reads its input to the end, so the channel must be closed. Otherwise Python would
    // wait for more and waitForFinished, which has no time limit here, would not return.
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(-1));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QString html = QString::fromUtf8(python.readAllStandardOutput());
    EXPECT_EQ(html.count(QStringLiteral("<table>")), tables) << html.toStdString();
    // No table line is left over as paragraph text.
    EXPECT_FALSE(html.contains(QStringLiteral("| :---"))) << html.toStdString();
}

TEST(GuardAuditReporterTest, TheHeadNamesThisSystemAndAHardeningCheckThatCouldNotRunIsNoFailure)
{
    AuditReportInputs in = fullInputs();
    // Copies an existing check and marks it both unavailable and not passed, three times over. The
    // report must count these as unavailable, both in the summary line and in the table.
    HardeningCheckItem unavailable = in.hardening->items[0];
    unavailable.isAvailable = false;
    unavailable.isPassed = false;
    for (int i = 0; i < 3; ++i)
        in.hardening->items.append(unavailable);
    const QString markdown =
        in.markdown(GuardAuditReporter(fixedHost({}, QStringLiteral("Debian GNU/Linux 12 (bookworm)")), platform::UserFolders()));
    EXPECT_TRUE(markdown.contains(QStringLiteral("\n**System operacyjny:** Debian GNU/Linux 12 (bookworm) (x86-64)  \n")));
    EXPECT_FALSE(markdown.contains(QStringLiteral("macOS")) && markdown.contains(QStringLiteral("Apple Silicon")));
    EXPECT_TRUE(markdown.contains(QStringLiteral("Niedostępne w tym systemie: **3**\n")));
    // Cuts the report at the table's heading so that only text from there on is counted.
    const QString rows = markdown.mid(markdown.indexOf(QStringLiteral("| Mechanizm Bezpieczeństwa")));
    EXPECT_EQ(rows.count(QStringLiteral(" | niedostępne w tym systemie | ")), 3) << rows.toStdString();
}

TEST(GuardAuditReporterTest, TheSavedReportIsTheUsersAlone)
{
    TemporaryHome home;
    QDir().mkpath(home.desktop());
    // With an umask of 0 nothing is masked, so the 0600 checked below has to come from the save
    // itself. A strict umask such as 077 could produce the same mode by accident.
    const mode_t previous = ::umask(0);
    const QString path =
        home.reporter([] { return QDateTime::currentDateTime(); }).saveReportToDesktop(QStringLiteral("raport"));
    ::umask(previous);
    struct stat info
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    // The mask drops the file type bits but keeps the setuid, setgid and sticky bits, so none of
    // those may be set either.
    EXPECT_EQ(info.st_mode & 07777, mode_t(0600));
}

TEST(GuardAuditReporterTest, SavingWritesOneNamedFileAndTheSecondSaveOfASecondWins)
{
    TemporaryHome home;
    QDir().mkpath(home.desktop());
    QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7, 100), Qt::LocalTime);
    // The clock captures when by reference, so changing the variable moves the time that this same
    // reporter sees.
    const GuardAuditReporter reporter = home.reporter([&when] { return when; });

    const QString first = reporter.saveReportToDesktop(QStringLiteral("pierwszy"));
    // 100 ms plus 800 ms is 900 ms, still inside second 7. Both saves therefore get the name
    // ending in 050607, and the second replaces the first.
    when = when.addMSecs(800);
    const QString second = reporter.saveReportToDesktop(QStringLiteral("drugi — ⚠️"));
    EXPECT_EQ(first, home.desktop() + QStringLiteral("/Zelvix_Guard_Raport_2026-03-04_050607.md"));
    EXPECT_EQ(second, first);
    EXPECT_EQ(home.desktopEntries(), QStringList{QStringLiteral("Zelvix_Guard_Raport_2026-03-04_050607.md")});
    EXPECT_EQ(readAll(second), QStringLiteral("drugi — ⚠️"));
}

TEST(GuardAuditReporterTest, TheSavedFileIsNamedInTheReportsLanguage)
{
    TemporaryHome home;
    QDir().mkpath(home.desktop());
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::LocalTime);
    const GuardAuditReporter reporter = home.reporter([when] { return when; });
    GuardAuditWording english;
    // Only the file name word changes; the other texts fall back to Polish. Both saves below use
    // the same second, yet two files remain because Report and Raport give different names.
    english.text = [](GuardAuditText text) {
        return text == GuardAuditText::fileNameWord ? QStringLiteral("Report") : GuardAuditTexts::polish(text);
    };
    EXPECT_EQ(reporter.saveReportToDesktop(QStringLiteral("x"), english),
              home.desktop() + QStringLiteral("/Zelvix_Guard_Report_2026-03-04_050607.md"));
    EXPECT_EQ(reporter.saveReportToDesktop(QStringLiteral("x")),
              home.desktop() + QStringLiteral("/Zelvix_Guard_Raport_2026-03-04_050607.md"));
    EXPECT_EQ(home.desktopEntries(), QStringList({QStringLiteral("Zelvix_Guard_Raport_2026-03-04_050607.md"),
                                                  QStringLiteral("Zelvix_Guard_Report_2026-03-04_050607.md")}));
}

TEST(GuardAuditReporterTest, SavingWithoutADesktopNamesTheMissingFolder)
{
    TemporaryHome home;
    try {
        // The desktop folder was not created, so the save must throw and must not make the folder.
        // FAIL is reached only if it returns normally.
        home.reporter([] { return QDateTime::currentDateTime(); }).saveReportToDesktop(QStringLiteral("x"));
        FAIL() << "saved without a desktop";
    } catch (const UserFacingError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Nie znaleziono folderu Biurka: ") + home.desktop());
    }
}

TEST(GuardAuditReporterTest, AReadOnlyDesktopGivesTheWriteErrorAndNoPartialFile)
{
    TemporaryHome home;
    QDir().mkpath(home.desktop());
    // Sets read and search rights without any write bit, so a file cannot be created in the folder
    // by a process bound by its permissions.
    QFile::setPermissions(home.desktop(), QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
    // The parent folders must let nobody through to see the read-only desktop itself.
    for (QString dir = home.desktop(); dir != QDir::rootPath() && dir != QDir::tempPath();
         dir = QFileInfo(dir).absolutePath())
        QFile::setPermissions(dir, QFile::permissions(dir) | QFileDevice::ExeOther | QFileDevice::ReadOther);

    const GuardAuditReporter reporter = home.reporter([] { return QDateTime::currentDateTime(); });
    // Root ignores missing write bits, so the save is tried in the unprivileged child. Status 1
    // means that it saved after all, 2 an error without a description, and 0 the expected error.
    const int status = runUnprivileged([&reporter] {
        try {
            reporter.saveReportToDesktop(QStringLiteral("raport"));
            return 1;
        } catch (const UserFacingError& error) {
            return error.description().isEmpty() ? 2 : 0;
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(home.desktopEntries().isEmpty());
}

TEST(GuardAuditReporterTest, TheMachineNamesItselfFromItsInformationFiles)
{
    const struct
    {
        const char* contents;
        const char* key;
        const char* value;
    } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nID=debian\n", "PRETTY_NAME",
         "Debian GNU/Linux 12 (bookworm)"},
        {"NAME=x\nPRETTY_NAME='Jedno \"słowo\"'\n", "PRETTY_NAME", "Jedno \"słowo\""},
        {"PRETTY_HOSTNAME=\"Laptop \\\"Ani\\\"\"\n", "PRETTY_HOSTNAME", "Laptop \"Ani\""},
        {"PRETTY_HOSTNAME=plain\n", "PRETTY_HOSTNAME", "plain"},
        {"ICON_NAME=computer\n", "PRETTY_HOSTNAME", ""},
    };
    // The cases cover double quotes with escaped quotes inside, single quotes that keep inner
    // double quotes, and a bare value. An absent key gives an empty string, and a NAME line must
    // not answer for PRETTY_NAME.
    for (const auto& c : cases)
        EXPECT_EQ(AuditReportHostFiles::shellVariable(c.contents, c.key), QString::fromUtf8(c.value))
            << c.contents;

    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("etc"));
    QFile release(root.filePath(QStringLiteral("etc/os-release")));
    ASSERT_TRUE(release.open(QIODevice::WriteOnly));
    release.write("PRETTY_NAME=\"Testowy 1\"\n");
    // Closing flushes the line to disk; the QFile is still in scope when the host reads the file
    // through another handle.
    release.close();
    const AuditReportHost host = AuditReportHost::system(platform::HostPaths(root.path(), root.path()));
    EXPECT_EQ(host.systemVersion(), QStringLiteral("Testowy 1"));
    // The architecture comes from the running machine and not from the temporary root, so it is
    // compared with the same function instead of a literal.
    EXPECT_EQ(host.architecture(), platform::MachineArchitecture::name());
    // Without machine-info, the host name.
    EXPECT_FALSE(host.computerName().isEmpty());
}

TEST(GuardAuditReporterTest, APlaceholderTakesTheNextValueAndNeverOneThatAValueBrought)
{
    const struct
    {
        const char* pattern;
        QStringList values;
        const char* expected;
    } cases[] = {
        {"Wynik: **%@/100 pkt** (Ocena: **%@**)", {"75", "Dobra"}, "Wynik: **75/100 pkt** (Ocena: **Dobra**)"},
        {"**Stacja robocza:** %@", {"%@ stacja"}, "**Stacja robocza:** %@ stacja"},
        {"%@ i %@", {"jeden"}, "jeden i "},
        {"bez wartości", {"nadmiar"}, "bez wartości"},
    };
    // A value holding %@ is kept as it is and not filled again. With one value for two places, "%@
    // i %@" becomes "jeden i " with an empty second place, and a value too many is ignored.
    for (const auto& c : cases)
        EXPECT_EQ(GuardAuditTexts::fill(QString::fromUtf8(c.pattern), c.values), QString::fromUtf8(c.expected))
            << c.pattern;
}
