/*
 * Checks how the auditor reads the user's and the system's privacy databases and judges the
 * program behind each grant. The fixture writes SQLite files and program files, and
 * auditPermissions merges the kept rows of both databases into one sorted list, with flags for
 * databases found and for access refused. One test calls evaluateClientTrust directly to cover the
 * judgement without a database; the others go through the files, including damaged and unreadable
 * ones. Signature verdicts are set by logical path, while databases are written by host path.
 */
#include "TCCAuditor.h"
#include "TCCFixture.h"
#include "UnprivilegedChild.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {
namespace {

using test::AuditorFixture;
using test::TCCRow;
using enum TCCPermissionCategory;

// Plain C strings, because a row's service and client may also be null to write a NULL into the
// database.
const char* const cameraService = "kTCCServiceCamera";
const char* const microphoneService = "kTCCServiceMicrophone";

// Adds the paths and helpers the tests below share. The two database methods give host paths for
// writing and changing modes, while program takes a logical path. A new auditor is built on
// request, after the test has set up files and verdicts.
struct Machine : AuditorFixture
{
    QString userDatabase() const { return home() + QLatin1Char('/') + TCCAuditor::userDatabase; }
    QString systemDatabase() const { return path(QStringLiteral("root")) + TCCAuditor::systemDatabase; }
    TCCAuditor auditor() const { return TCCAuditor(paths(), signatures()); }
    /// A program file at a logical system path.
    QString program(const QString& logicalPath) const
    {
        // Split after the escape, since E would otherwise be taken as a further hex digit.
        return writeSystem(logicalPath, "\x7f"
                                        "ELF");
    }
};

// Turns entries into comparable lines in their given order, so one comparison covers order,
// service, client and suspicion. Both prefixes are two characters wide.
QStringList describe(const QList<TCCPermissionEntry>& entries)
{
    QStringList lines;
    for (const TCCPermissionEntry& entry : entries)
        lines << (entry.isSuspicious ? QStringLiteral("! ") : QStringLiteral("  ")) +
                     TCCPermissionCategories::rawValue(entry.service) + QLatin1Char(' ') +
                     entry.clientIdentifier;
    return lines;
}

// A missing database differs from a refused one: it must not ask for Full Disk Access.
TEST(TCCAuditor, NoDatabaseGivesNothingAndNoFlags)
{
    Machine machine;
    const TCCAuditResult result = machine.auditor().auditPermissions();
    EXPECT_TRUE(result.entries.isEmpty());
    EXPECT_FALSE(result.needsFullDiskAccess);
    EXPECT_FALSE(result.userDatabaseFound);
    EXPECT_FALSE(result.systemDatabaseFound);
}

// The rows show which rule wins. A temporary folder makes a grant suspicious whatever the
// signature, even for calendar, and its reason replaces the one for an unsigned program; case is
// ignored, as /TMP/upper shows. Elsewhere a program without an accepted signature is reported for
// camera and input monitoring with the spying text, and for accessibility and full disk access
// with another, but not for contacts or calendar. A program that no longer exists is reported for
// microphone, camera and input monitoring, not for accessibility or calendar.
TEST(TCCAuditor, JudgesEachGrantsProgram)
{
    Machine machine;
    machine.program("/Applications/Signed.app/Contents/MacOS/Signed");
    test::writeApplication(machine.path("root/Applications/Signed.app"), "com.example.signed");
    // The verdict belongs to the bundle, not to the executable inside. The client
    // com.example.signed must be resolved to this bundle through its identifier.
    machine.setVerdict("/Applications/Signed.app", CodeSignStatus::developerIDNotarized);
    machine.program("/usr/local/bin/loose");
    machine.program("/usr/local/bin/unnotarized");
    machine.setVerdict("/usr/local/bin/unnotarized", CodeSignStatus::developerIDUnnotarized);
    machine.program("/private/tmp/apple");
    machine.setVerdict("/private/tmp/apple", CodeSignStatus::appleSystem);
    machine.program("/private/tmp/loose");
    machine.program("/TMP/upper");
    machine.setVerdict("/TMP/upper", CodeSignStatus::appleSystem);
    machine.program("/tmpfiles/tool");
    machine.setVerdict("/tmpfiles/tool", CodeSignStatus::appleSystem);
    // Installed only in a subfolder: not found.
    test::writeApplication(machine.path("root/Applications/Utilities/Deep.app"), "com.example.deep");

    const QString spying = QStringLiteral(". Potencjalne ryzyko szpiegowania.");
    struct Case
    {
        const char* client;
        TCCPermissionCategory service;
        bool suspicious;
        std::optional<QString> reason;
        // True for clients whose program is not found. They get the default unsigned report even
        // where the grant is not suspicious; false leaves the report unchecked in the loop.
        bool unsignedDefault;
    };
    const Case cases[] = {
        {"com.example.signed", camera, false, std::nullopt, false},
        {"/usr/local/bin/loose", camera, true,
         "Niepodpisana lub niezaufana aplikacja posiada uprawnienie: Dostęp do kamery" + spying, false},
        {"/usr/local/bin/loose", inputMonitoring, true,
         "Niepodpisana lub niezaufana aplikacja posiada uprawnienie: " +
             TCCPermissionCategories::displayName(inputMonitoring) + spying,
         false},
        {"/usr/local/bin/loose", accessibility, true,
         "Aplikacja bez zaufanego certyfikatu posiada wysokie uprawnienie: " +
             TCCPermissionCategories::displayName(accessibility) + ".",
         false},
        {"/usr/local/bin/loose", addressBook, false, std::nullopt, false},
        {"/usr/local/bin/loose", calendar, false, std::nullopt, false},
        {"/usr/local/bin/unnotarized", fullDiskAccess, true,
         "Aplikacja bez zaufanego certyfikatu posiada wysokie uprawnienie: Pełny dostęp do dysku (FDA).",
         false},
        {"/private/tmp/apple", calendar, true,
         "Program uruchamiany z katalogu tymczasowego posiada uprawnienie: " +
             TCCPermissionCategories::displayName(calendar) + ".",
         false},
        {"/private/tmp/loose", camera, true,
         "Program uruchamiany z katalogu tymczasowego posiada uprawnienie: Dostęp do kamery.", false},
        {"/TMP/upper", microphone, true,
         "Program uruchamiany z katalogu tymczasowego posiada uprawnienie: Dostęp do mikrofonu.", false},
        {"/tmpfiles/tool", screenCapture, true,
         "Program uruchamiany z katalogu tymczasowego posiada uprawnienie: " +
             TCCPermissionCategories::displayName(screenCapture) + ".",
         false},
        {"com.example.missing", microphone, true,
         "Osierocone uprawnienie Dostęp do mikrofonu dla nieistniejącego programu (com.example.missing).",
         true},
        {"com.example.missing", accessibility, false, std::nullopt, true},
        {"com.example.missing", calendar, false, std::nullopt, true},
        {"com.example.deep", camera, true,
         "Osierocone uprawnienie Dostęp do kamery dla nieistniejącego programu (com.example.deep).", true},
        {"/usr/local/bin/gone", inputMonitoring, true,
         "Osierocone uprawnienie " + TCCPermissionCategories::displayName(inputMonitoring) +
             " dla nieistniejącego programu (/usr/local/bin/gone).",
         true},
    };
    const TCCAuditor auditor = machine.auditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " " +
                     TCCPermissionCategories::rawValue(c.service).toStdString());
        // The client type never decides: 0 ("bundle") with a leading "/" is still a path.
        for (qint64 clientType : {0, 1}) {
            const TCCAuditor::ClientTrust trust =
                auditor.evaluateClientTrust(QString::fromUtf8(c.client), clientType, c.service);
            EXPECT_EQ(trust.isSuspicious, c.suspicious);
            // Both sides are optional, so a row without a reason also demands that none is given.
            EXPECT_EQ(trust.reason ? std::optional<QString>(trust.reason->polish()) : std::nullopt, c.reason);
            if (c.unsignedDefault) {
                EXPECT_EQ(trust.report, CodeSigningReport::unsignedDefault());
            }
        }
    }
    EXPECT_EQ(auditor.evaluateClientTrust("com.example.signed", 0, camera).report.status,
              CodeSignStatus::developerIDNotarized);
}

// Rows are filtered, merged across both databases and sorted. Thirteen rows go in and six entries
// come out, because refused, unknown and incomplete rows fall away and one grant is present in
// both files.
TEST(TCCAuditor, KeepsGrantedRowsOfTheEightServicesDeduplicatedAndSorted)
{
    Machine machine;
    machine.program("/opt/beta");
    machine.program("/opt/Alpha");
    machine.program("/opt/alpha");
    for (const char* path : {"/opt/beta", "/opt/Alpha", "/opt/alpha"})
        machine.setVerdict(QString::fromLatin1(path), CodeSignStatus::appleSystem);
    // Of these ten rows four are kept: calendar and camera for beta, the Z.orphan camera and the
    // microphone for Alpha. The values 0 and 3 are not counted as granted, Photos is not among the
    // audited services, the service name is case-sensitive, and a NULL service or client drops the
    // row.
    test::writeTCCDatabase(machine.userDatabase(), {
                                                       {"kTCCServiceCalendar", "/opt/beta", 1, 2},
                                                       {cameraService, "/opt/beta", 1, 2},
                                                       {microphoneService, "/opt/beta", 1, 0},
                                                       {"kTCCServiceAccessibility", "/opt/beta", 1, 3},
                                                       {"kTCCServicePhotos", "/opt/beta", 1, 2},
                                                       {"kTCCServicecamera", "/opt/beta", 1, 2},
                                                       {nullptr, "/opt/beta", 1, 2},
                                                       {cameraService, nullptr, 1, 2},
                                                       {cameraService, "Z.orphan", 0, 2},
                                                       {microphoneService, "/opt/Alpha", 1, 2},
                                                   });
    // The first row repeats a grant of the user's database and adds no entry; the other two are
    // new.
    test::writeTCCDatabase(machine.systemDatabase(),
                           {
                               {cameraService, "/opt/beta", 1, 2},
                               {"kTCCServiceSystemPolicyAllFiles", "/opt/alpha", 1, 2},
                               {cameraService, "a.orphan", 0, 2},
                           });
    const TCCAuditResult result = machine.auditor().auditPermissions();
    EXPECT_TRUE(result.userDatabaseFound);
    EXPECT_TRUE(result.systemDatabaseFound);
    EXPECT_FALSE(result.needsFullDiskAccess);
    // Suspicious entries come first, then clients in an order that ignores case: a.orphan stands
    // before Z.orphan, though Z sorts before a by character code. For /opt/beta camera precedes
    // calendar, although calendar was written first and its raw name sorts first.
    const QStringList expected{
        "! kTCCServiceCamera a.orphan",       "! kTCCServiceCamera Z.orphan",
        "  kTCCServiceMicrophone /opt/Alpha", "  kTCCServiceSystemPolicyAllFiles /opt/alpha",
        "  kTCCServiceCamera /opt/beta",      "  kTCCServiceCalendar /opt/beta",
    };
    EXPECT_EQ(describe(result.entries), expected);
    EXPECT_EQ(describe(result.suspiciousEntries()), expected.mid(0, 2));
    for (const TCCPermissionEntry& entry : result.entries) {
        EXPECT_TRUE(entry.isAllowed);
        EXPECT_FALSE(entry.id.isNull());
    }
}

// Service and client identify a grant. The client types 7, 8 and 9 do not affect the judgement, so
// they serve as marks that show which of two duplicate rows was kept.
TEST(TCCAuditor, ALaterSuspiciousDuplicateReplacesATrustedOne)
{
    Machine machine;
    machine.program("/opt/tool");
    machine.setVerdict("/opt/tool", CodeSignStatus::appleSystem);
    test::writeTCCDatabase(machine.userDatabase(), {{cameraService, "/opt/tool", 7, 2}});
    test::writeTCCDatabase(machine.systemDatabase(), {{cameraService, "/opt/tool", 8, 2}});
    TCCAuditResult result = machine.auditor().auditPermissions();
    ASSERT_EQ(result.entries.size(), 1);
    // The user's database wins over the system's when both rows are judged alike.
    EXPECT_EQ(result.entries[0].clientType, 7);

    // The two databases judge one program alike, so a suspicious duplicate only arises when
    // its first row is trusted; a program that vanishes between reads cannot be staged, so
    // the rule is checked through the judgement of one database holding both rows.
    machine.setVerdict("/opt/tool", CodeSignStatus::unsigned_);
    // Both rows are suspicious now, and the first, marked 7, must stay: a duplicate that is no
    // worse does not replace it.
    test::writeTCCDatabase(machine.userDatabase(),
                           {{cameraService, "/opt/tool", 7, 2}, {cameraService, "/opt/tool", 9, 2}});
    // Leaves the two rows of the user's database as the whole input.
    QFile::remove(machine.systemDatabase());
    result = machine.auditor().auditPermissions();
    ASSERT_EQ(result.entries.size(), 1);
    EXPECT_EQ(result.entries[0].clientType, 7);
    EXPECT_TRUE(result.entries[0].isSuspicious);
}

// A database that is present but unusable counts as found and gives no entries. It must not raise
// the flag for Full Disk Access, because granting access would not repair it.
TEST(TCCAuditor, DamagedDatabasesGiveNoEntriesAndNoFlag)
{
    Machine machine;
    struct Case
    {
        const char* name;
        std::function<void(const QString&)> write;
    };
    // Creates the folder first, since some cases write here without calling the database helper. A
    // failed ASSERT leaves just this lambda, and the test goes on.
    const auto writeBytes = [](const QString& file, const QByteArray& bytes) {
        QDir().mkpath(QFileInfo(file).path());
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
    };
    // The cases fail at different depths. Plain text has no SQLite header, and an empty file opens
    // as a database without tables. The truncated file keeps the first 100 bytes, exactly the
    // header, so its pages are gone. Then come a table without auth_value, a database without the
    // access table, and rows whose values have unexpected types.
    const Case cases[] = {
        {"not a database", [&](const QString& file) { writeBytes(file, "just some text, no pages\n"); }},
        {"empty file", [&](const QString& file) { writeBytes(file, {}); }},
        {"truncated",
         [&](const QString& file) {
             test::writeTCCDatabase(file, {{cameraService, "com.example.x", 0, 2}});
             QFile in(file);
             ASSERT_TRUE(in.open(QIODevice::ReadOnly));
             const QByteArray head = in.read(100);
             in.close();
             writeBytes(file, head);
         }},
        {"missing column",
         [&](const QString& file) {
             test::writeTCCDatabase(file, {},
                                    "CREATE TABLE access (service TEXT, client TEXT, client_type INTEGER)");
         }},
        {"no access table",
         [&](const QString& file) { test::writeTCCDatabase(file, {}, "CREATE TABLE other (x INTEGER)"); }},
        {"wrong column types",
         [&](const QString& file) {
             test::writeTCCDatabase(
                 file, {},
                 "CREATE TABLE access (service BLOB, client REAL, client_type TEXT, auth_value TEXT)");
             sqlite3* database = nullptr;
             ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &database), SQLITE_OK);
             // SQLite stores a value of another type than the column declares, so these rows
             // really reach the reader. Neither holds a known service name or a numeric grant.
             sqlite3_exec(database,
                          "INSERT INTO access VALUES (x'00ff', 1.5, 'app', 'granted');"
                          "INSERT INTO access VALUES (3.25, x'01', 'x', 'two');",
                          nullptr, nullptr, nullptr);
             sqlite3_close(database);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write(machine.userDatabase());
        const TCCAuditResult result = machine.auditor().auditPermissions();
        EXPECT_TRUE(result.entries.isEmpty()) << describe(result.entries).join('\n').toStdString();
        EXPECT_TRUE(result.userDatabaseFound);
        EXPECT_FALSE(result.needsFullDiskAccess);
        // Each case starts without the file the previous one left behind.
        QFile::remove(machine.userDatabase());
    }
}

// Without Full Disk Access the databases refuse to open; CI runs as root, so the reads run
// in a child that has dropped to nobody.
TEST(TCCAuditor, RefusedDatabasesAskForFullDiskAccessOnlyWhenNothingWasKept)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to hand files to another owner";
    Machine machine;
    // Folders need the execute bit for others; otherwise the child could not reach the databases,
    // and a refused file could not be told from a missing one.
    const auto open = [](const QString& path) {
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0) << path.toStdString();
    };
    struct Case
    {
        const char* name;
        bool userRefuses;
        std::vector<TCCRow> systemRows;
        bool systemRefuses;
        bool needsFullDiskAccess;
        int entries;
    };
    // The user's database refuses in each row, and the system's decides the outcome. If it refuses
    // too, access is asked for. A readable one with a kept grant gives one entry and no request,
    // even though the other file stayed closed. With a row whose value is 0 nothing is kept, so
    // the request returns.
    const Case cases[] = {
        {"both refuse", true, {}, true, true, 0},
        {"other has a grant", true, {{cameraService, "com.example.gone", 0, 2}}, false, false, 1},
        {"other has no kept grant", true, {{cameraService, "com.example.gone", 0, 0}}, false, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This row would give an entry if it could be read, so the expected counts also show that
        // the refusal took effect.
        test::writeTCCDatabase(machine.userDatabase(), {{cameraService, "com.example.x", 0, 2}});
        test::writeTCCDatabase(machine.systemDatabase(), c.systemRows);
        ::chmod(QFile::encodeName(machine.userDatabase()).constData(), c.userRefuses ? 0600 : 0644);
        ::chmod(QFile::encodeName(machine.systemDatabase()).constData(), c.systemRefuses ? 0600 : 0644);
        for (const char* folder :
             {"", "home", "home/Library", "home/Library/Application Support",
              "home/Library/Application Support/com.apple.TCC", "root", "root/Library",
              "root/Library/Application Support", "root/Library/Application Support/com.apple.TCC"})
            open(machine.path(QString::fromLatin1(folder)));
        // A child process cannot report test failures to its parent, so the outcome comes back as
        // an exit status: 0 for success, 10 to 12 for the check that failed, 77 when the folder is
        // out of reach.
        const int status = test::runUnprivileged([&] {
            if (::access(QFile::encodeName(QFileInfo(machine.userDatabase()).path()).constData(), X_OK) != 0)
                return 77;
            // Both files must count as found even when refused: seeing that a file exists needs
            // access to its folder, not to its content.
            const TCCAuditResult result = machine.auditor().auditPermissions();
            if (!result.userDatabaseFound || !result.systemDatabaseFound)
                return 10;
            if (result.needsFullDiskAccess != c.needsFullDiskAccess)
                return 11;
            return result.entries.size() == c.entries ? 0 : 12;
        });
        // Skipping ends the whole test, not just this row, as later rows use the same folder.
        if (status == 77)
            GTEST_SKIP() << "the fixture folder cannot be reached by another user";
        EXPECT_EQ(status, 0);
    }
}

} // namespace
} // namespace zelvix
