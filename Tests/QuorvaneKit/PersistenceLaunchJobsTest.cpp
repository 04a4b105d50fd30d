/*
 * Checks how the launch job property lists of a folder become scan items: which entries are read,
 * how the fields are filled, which commands raise reasons, and how oversized or damaged files are
 * reported. The tests build property lists with job() and arguments(), write them into a
 * PersistenceFixture and scan, mostly through scanDaemons(). Reasons are compared as ordered
 * lists, and R1 to R7 are numbered in the order in which the scan has to give them.
 */
#include "KitSentences.h"
#include "PersistenceFixture.h"

#include "BinaryPropertyList.h"

using namespace zelvix;
using namespace zelvix::test;

namespace {

const QString kDaemons = QStringLiteral("/Library/LaunchDaemons");

const QString R1 =
    QStringLiteral("Osierocony wpis persystencji: wskazany plik binarny nie istnieje na dysku.");
const QString R3 =
    QStringLiteral("Plik wykonywalny ukryty w niewidocznym katalogu (rozpoczynającym się od kropki).");
const QString R4 =
    QStringLiteral("Wykryto polecenie pobierania i natychmiastowego wykonania skryptu (curl | sh).");
const QString R5 = QStringLiteral("Podejrzane użycie osascript do wykonania skryptu powłoki w tle.");
const QString R6 = QStringLiteral("Wykryto zaciemniony payload dekodowany w locie za pomocą base64.");
// Stands alone: a damaged file is expected to carry this reason and no other.
const QString kDamaged = QStringLiteral("Uszkodzona lub nieprawidłowo sformatowana struktura pliku plist");

// The path is quoted as the job wrote it, with its case unchanged: /Private/TMP/x stays
// /Private/TMP/x.
QString R2(const QString& program)
{
    return QStringLiteral("Plik wykonywalny uruchamiany z tymczasowego katalogu systemowego (") + program +
           QStringLiteral(").");
}

// An empty value is allowed and leaves the sentence ending after the colon and space.
QString R7(const QString& value)
{
    return QStringLiteral(
               "Wstrzyknięcie złośliwej biblioteki dynamicznej za pomocą DYLD_INSERT_LIBRARIES: ") +
           value;
}

QByteArray job(const QByteArray& members)
{
    return plist("<dict>\n" + members + "\n</dict>");
}

// Items are not escaped, so one holding "&" or "<" would break the XML and turn the case into a
// damaged file.
QByteArray arguments(std::initializer_list<const char*> items)
{
    QByteArray xml = "<key>ProgramArguments</key><array>";
    for (const char* item : items)
        xml += QByteArray("<string>") + item + "</string>";
    return xml + "</array>";
}

// The category is passed in by the caller and is not derived from the folder.
QList<PersistenceScanItem> scanDaemons(PersistenceFixture& fx)
{
    return persistence::scanLaunchDirectory(fx.scanner, kDaemons, FindingCategory::systemLaunchDaemon);
}

} // namespace

TEST(PersistenceLaunchJobsTest, SuspicionRules)
{
    struct Case
    {
        // Printed with each failed check, since all the cases share the same lines of code.
        const char* what;
        QByteArray members;
        // Paths created before the scan. A program that is not listed here counts as missing.
        QStringList existing;
        // The complete list in the order expected, so an extra reason fails a case just as a
        // missing one does.
        QStringList reasons;
        bool orphaned;
    };
    // Without a Program key the first argument is the program, as in the shell cases. Matching
    // ignores case, which /Private/TMP and BASE64 -D show, while quoted text keeps its own. Dot
    // segments are resolved for the existence test only: /opt//bin/./agent/ is found as
    // /opt/bin/agent. An empty Program with no arguments is no program at all, so that job is not
    // orphaned. The last case sets off all seven rules at once and fixes their order.
    const Case cases[] = {
        {"missing program under /tmp",
         "<key>Program</key><string>/tmp/agent</string>",
         {},
         {R1, R2("/tmp/agent")},
         true},
        {"temporary folder quoted as written",
         "<key>Program</key><string>/Private/TMP/x</string>",
         {"/Private/TMP/x"},
         {R2("/Private/TMP/x")},
         false},
        {"shell from the arguments pipes curl into bash",
         arguments({"/bin/sh", "-c", "curl -s http://127.0.0.1/p | bash"}),
         {"/bin/sh"},
         {R4},
         false},
        {"curl piped into zsh", arguments({"/bin/zsh", "-c", "curl x | zsh"}), {"/bin/zsh"}, {R4}, false},
        {"osascript alone",
         arguments({"/usr/bin/osascript", "-e", "beep"}),
         {"/usr/bin/osascript"},
         {},
         false},
        {"osascript with a download",
         arguments({"/usr/bin/osascript", "-e", "Download it"}),
         {"/usr/bin/osascript"},
         {R5},
         false},
        {"upper-case decode switch",
         arguments({"/bin/sh", "-c", "echo x | BASE64 -D | sh"}),
         {"/bin/sh"},
         {R6},
         false},
        {"hidden folder",
         "<key>Program</key><string>/opt/.hidden/agent</string>",
         {"/opt/.hidden/agent"},
         {R3},
         false},
        {"a parent step silences the hidden-folder rule",
         "<key>Program</key><string>/opt/.hidden/../agent</string>",
         {"/opt/agent"},
         {},
         false},
        // "/./" holds "/.", so the hidden-folder rule fires on the text as written.
        {"dot segments are standardized before the existence test",
         "<key>Program</key><string>/opt//bin/./agent/</string>",
         {"/opt/bin/agent"},
         {R3},
         false},
        {"a bare command name is looked up in the current folder",
         "<key>Program</key><string>zelvix-no-such-command</string>",
         {},
         {R1},
         true},
        {"arguments are checked without a program",
         "<key>ProgramArguments</key><array/>"
         "<key>Program</key><string></string>",
         {},
         {},
         false},
        {"injected library",
         "<key>EnvironmentVariables</key><dict><key>DYLD_INSERT_LIBRARIES</key>"
         "<string>/tmp/x.dylib</string></dict>",
         {},
         {R7("/tmp/x.dylib")},
         false},
        {"XPC variable when the plain one is no text",
         "<key>EnvironmentVariables</key><dict><key>DYLD_INSERT_LIBRARIES</key><integer>1</integer>"
         "<key>__XPC_DYLD_INSERT_LIBRARIES</key><string></string></dict>",
         {},
         {R7("")},
         false},
        {"every rule in order",
         "<key>Program</key><string>/tmp/.x/run</string>" +
             arguments({"/tmp/.x/run", "curl a | sh", "osascript -e do shell script", "base64 -d"}) +
             "<key>EnvironmentVariables</key><dict><key>DYLD_INSERT_LIBRARIES</key><string>l</string></dict>",
         {},
         {R1, R2("/tmp/.x/run"), R3, R4, R5, R6, R7("l")},
         true},
    };
    for (const Case& c : cases) {
        // Each case gets its own file tree, so files created for one cannot make a program exist
        // in the next.
        PersistenceFixture fx;
        fx.file(kDaemons + QStringLiteral("/job.plist"), job(c.members));
        for (const QString& path : c.existing)
            fx.file(path);
        const auto items = scanDaemons(fx);
        // A failed ASSERT leaves the whole test, so later cases are then not tried. It is needed
        // because the lines below read items[0].
        ASSERT_EQ(items.size(), 1) << c.what;
        EXPECT_EQ(GuardSentences::polish(items[0].suspiciousReasons), c.reasons) << c.what;
        EXPECT_EQ(items[0].isOrphaned, c.orphaned) << c.what;
    }
}

TEST(PersistenceLaunchJobsTest, ItemFields)
{
    PersistenceFixture fx;
    // Without this file the job would be orphaned and the comparison of the whole item would fail.
    fx.file(QStringLiteral("/bin/sh"));
    fx.file(
        kDaemons + QStringLiteral("/com.example.agent.plist"),
        job("<key>Label</key><string>com.example.agent</string>" + arguments({"/bin/sh", "-c", "true"}) +
            "<key>RunAtLoad</key><true/><key>KeepAlive</key><dict><key>SuccessfulExit</key><false/></dict>"));
    // Three things at once: an upper-case extension is accepted, a Label that is a number is
    // ignored, and "~" in Program stands for the home folder.
    fx.file(kDaemons + QStringLiteral("/Unlabelled.PLIST"),
            job("<key>Label</key><integer>3</integer><key>RunAtLoad</key><string>yes</string>"
                "<key>Program</key><string>~/bin/tool</string>"));
    fx.file(QStringLiteral("~/bin/tool"));

    auto items = scanDaemons(fx);
    ASSERT_EQ(items.size(), 2);
    // Upper-case letters sort before lower-case ones, so Unlabelled.PLIST is items[0] and
    // com.example.agent.plist is items[1].
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.id < b.id; });

    const QString path = kDaemons + QStringLiteral("/com.example.agent.plist");
    PersistenceScanItem expected;
    expected.id = path;
    expected.name = GuardSentence::plain(QStringLiteral("com.example.agent"));
    expected.category = FindingCategory::systemLaunchDaemon;
    expected.configurationURL = url(path);
    // The job has no Program key, so the executable comes from the first argument, which also
    // stays in the argument list.
    expected.executableURL = url(QStringLiteral("/bin/sh"));
    expected.label = QStringLiteral("com.example.agent");
    expected.arguments = {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("true")};
    expected.runAtLoad = true;
    // Metadata is text throughout: true becomes "1", the arguments are joined with spaces, and the
    // KeepAlive dictionary is written out in the old brace style, with false as 0.
    expected.rawMetadata = {
        {QStringLiteral("label"), QStringLiteral("com.example.agent")},
        {QStringLiteral("program"), QStringLiteral("/bin/sh")},
        {QStringLiteral("arguments"), QStringLiteral("/bin/sh -c true")},
        {QStringLiteral("runAtLoad"), QStringLiteral("1")},
        {QStringLiteral("keepAlive"), QStringLiteral("{\n    SuccessfulExit = 0;\n}")},
    };
    EXPECT_EQ(items[1], expected);

    // No text label: the file name without its extension; a text "RunAtLoad" starts nothing but is kept.
    EXPECT_EQ(items[0].name.polish(), QStringLiteral("Unlabelled"));
    EXPECT_EQ(items[0].label, QStringLiteral("Unlabelled"));
    EXPECT_FALSE(items[0].runAtLoad);
    EXPECT_EQ(items[0].rawMetadata.value(QStringLiteral("runAtLoad")), QStringLiteral("yes"));
    EXPECT_EQ(items[0].executableURL, url(fx.home() + QStringLiteral("/bin/tool")));
    EXPECT_FALSE(items[0].isOrphaned);
    // A key that the job does not have leaves no metadata entry, not even an empty one.
    EXPECT_FALSE(items[0].rawMetadata.contains(QStringLiteral("arguments")));
}

TEST(PersistenceLaunchJobsTest, SizeGateAndDamagedFiles)
{
    PersistenceFixture fx;
    // Exactly the limit, padded with white space between elements: parsed.
    const QByteArray small = job("<key>Label</key><string>edge</string>");
    QByteArray exact = small;
    // The 6 is the length of "<dict>", so the padding lands right behind the opening tag, where
    // white space means nothing. Its length is the limit minus small.size(), which brings the
    // whole to exactly the limit.
    exact.insert(exact.indexOf("<dict>") + 6,
                 QByteArray(PersistenceScanner::maxPlistSizeBytes - small.size(), ' '));
    ASSERT_EQ(exact.size(), PersistenceScanner::maxPlistSizeBytes);
    fx.file(kDaemons + QStringLiteral("/a-exact.plist"), exact);
    // One byte over the limit: the file has to be reported by its size.
    fx.sparseFile(kDaemons + QStringLiteral("/b-over.plist"), PersistenceScanner::maxPlistSizeBytes + 1);
    // A valid property list, but its root is an array and not a dictionary, which counts as
    // damaged.
    fx.file(kDaemons + QStringLiteral("/c-array.plist"), plist("<array><string>x</string></array>"));
    fx.file(kDaemons + QStringLiteral("/d-truncated.plist"), small.left(small.size() / 2));
    // The binary form is accepted and gives its label like the XML form.
    fx.file(kDaemons + QStringLiteral("/e-binary.plist"),
            binaryPropertyList(job("<key>Label</key><string>bin</string>")));
    // The old brace style is rejected as input, although metadata is written out that way.
    fx.file(kDaemons + QStringLiteral("/f-openstep.plist"), "{ Label = x; }");

    auto items = scanDaemons(fx);
    // The letters a to f at the start of the names make the sorted index predictable: a is 0, f is
    // 5.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items[0].name.polish(), QStringLiteral("edge"));
    EXPECT_TRUE(items[0].suspiciousReasons.isEmpty());

    const QString over = kDaemons + QStringLiteral("/b-over.plist");
    // Nothing is known about the job itself, so the name is the file name with its extension, and
    // label and executable stay unset.
    PersistenceScanItem oversize;
    oversize.id = over;
    oversize.name = GuardSentence::plain(QStringLiteral("b-over.plist"));
    oversize.category = FindingCategory::systemLaunchDaemon;
    oversize.configurationURL = url(over);
    // The limit is 5 * 1024 * 1024 = 5242880 bytes; the sentence gives the actual size, one more.
    oversize.suspiciousReasons = sentencesOf(QStringList{
        QStringLiteral("Rozmiar pliku konfiguracyjnego plist przekracza bezpieczny limit 5 MB (5242881 B)")});
    oversize.rawMetadata = {{QStringLiteral("size"), QStringLiteral("5242881")}};
    EXPECT_EQ(items[1], oversize);

    // These are the array, the truncated file and the brace-style text. Index 4 is the binary one,
    // which parses and is checked below.
    for (int i : {2, 3, 5}) {
        EXPECT_EQ(GuardSentences::polish(items[i].suspiciousReasons), QStringList{kDamaged})
            << items[i].id.toStdString();
        EXPECT_TRUE(items[i].rawMetadata.isEmpty());
        EXPECT_FALSE(items[i].label.has_value());
    }
    EXPECT_EQ(items[4].name.polish(), QStringLiteral("bin"));
}

TEST(PersistenceLaunchJobsTest, OnlyVisibleRegularPlistFilesAreRead)
{
    PersistenceFixture fx;
    // Every file written here has the same readable body, so only an entry's name or type can
    // decide whether it is read.
    const QByteArray body = job("<key>Label</key><string>x</string>");
    fx.file(kDaemons + QStringLiteral("/kept.plist"), body);
    fx.file(kDaemons + QStringLiteral("/notes.txt"), body);
    fx.file(kDaemons + QStringLiteral("/.hidden.plist"), body);
    fx.dir(kDaemons + QStringLiteral("/folder.plist"));
    // The target is a regular file that is itself listed, so the link is left out for being a
    // link.
    fx.link(kDaemons + QStringLiteral("/linked.plist"), fx.host(kDaemons + QStringLiteral("/kept.plist")));
    // Opening a pipe for reading waits until something writes to it, so the type has to be checked
    // before the open or the scan would hang.
    fx.fifo(kDaemons + QStringLiteral("/pipe.plist"));

    const auto items = scanDaemons(fx);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].id, kDaemons + QStringLiteral("/kept.plist"));

    // A folder that cannot be listed, or is missing, gives nothing.
    EXPECT_TRUE(persistence::scanLaunchDirectory(fx.scanner, QStringLiteral("/nowhere"),
                                                 FindingCategory::systemLaunchAgent)
                    .isEmpty());
}

TEST(PersistenceLaunchJobsTest, AFolderReachedThroughALinkIsListed)
{
    PersistenceFixture fx;
    fx.file(QStringLiteral("/Real/a.plist"), job("<key>Label</key><string>a</string>"));
    // Here the folder itself is the link. It is followed, while a linked file inside a folder is
    // skipped.
    fx.link(QStringLiteral("~/Library/LaunchAgents"), fx.host(QStringLiteral("/Real")));
    const QString folder = fx.home() + QStringLiteral("/Library/LaunchAgents");
    const auto items = persistence::scanLaunchDirectory(fx.scanner, folder, FindingCategory::userLaunchAgent);
    ASSERT_EQ(items.size(), 1);
    // The id keeps the path that was asked for, not /Real/a.plist behind the link.
    EXPECT_EQ(items[0].id, folder + QStringLiteral("/a.plist"));
    EXPECT_EQ(items[0].category, FindingCategory::userLaunchAgent);
}
