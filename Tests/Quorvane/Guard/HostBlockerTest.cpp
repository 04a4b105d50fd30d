// The network section's blocker: which hosts it accepts, how it reads the hosts file, the
// typed requests it sends the helper (carried out by the real daemon, run once, on fixture
// files, and the packet-filter table in a private network namespace), and the list the
// section keeps over a stand-in for the daemon.

#include "guard/HostBlocker.h"
#include "AddressBlockTable.h"
#include "BlockableHost.h"
#include "guard/BlockedAddressRecord.h"
#include "BlockedHostsState.h"
#include "EventWait.h"
#include "RecordingPrivilegedOperations.h"
#include "HostsFileBlockLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace zelvix::test {
namespace {

using Kind = BlockableHost::Kind;

// An unopened file gives a marker text rather than an empty array, so a comparison fails with a
// visible reason and can't be mistaken for a file that is there but empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Returns void because the ASSERT macros need it. A failing one returns from this helper alone:
// the test is marked failed, but the caller goes on with its next statement.
void writeFile(const QString& path, const QByteArray& contents)
{
    // QFile creates the file but not its folders, and the fixture root starts empty, so a path
    // such as `/proc/sys/kernel/random` has to be made first.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // WriteOnly truncates, so an earlier fixture file is replaced whole. The bytes reach the disk
    // when `file` is destroyed at the end of the function.
    file.write(contents);
}

// Each entry goes through `BlockableHosts::accept` and is compared as a whole value, so a change
// to the kind, the shown text or the canonical address of an accepted form shows up here.
TEST(BlockableHostTest, AcceptsNamesAndAddressesOfTheirFormsOnly)
{
    // The two labels sit on either side of the limit of 63 characters per label: `label63` must
    // pass and `label64` must be refused, with the rest of the name equal.
    const QString label63(63, QLatin1Char('a'));
    const QString label64(64, QLatin1Char('a'));
    // Three labels of 63, three dots and a last label of 61 make 189 + 3 + 61 = 253, the longest
    // name accepted.
    const QString name253 = label63 + '.' + label63 + '.' + label63 + '.' + QString(61, QLatin1Char('b'));
    // The last label grows to 62 characters, still within the label limit, so the refusal of this
    // name can come from the total length alone.
    const QString name254 = name253 + 'b';
    ASSERT_EQ(name253.size(), 253);
    struct Case
    {
        QString entry;
        // Empty means that the entry must be refused; `text` and `address` are then not looked at.
        std::optional<Kind> kind;
        // What the row shows and the hosts file gets: the entry without its surrounding white
        // space, with letter case and brackets kept.
        QString text;
        // The canonical form that the packet filter gets: `[2001:db8::1]` and `2001:DB8::1` both
        // become `2001:db8::1`. A name has none.
        QString address;
    };
    const Case cases[] = {
        {"example.com", Kind::name, "example.com", ""},
        {"Ads-1.Example.COM", Kind::name, "Ads-1.Example.COM", ""},
        {label63 + ".com", Kind::name, label63 + ".com", ""},
        {label64 + ".com", std::nullopt, "", ""},
        {"-ads.com", std::nullopt, "", ""},
        {"ads-.com", std::nullopt, "", ""},
        {name253, Kind::name, name253, ""},
        {name254, std::nullopt, "", ""},
        {"a..com", std::nullopt, "", ""},
        {"a.com.", std::nullopt, "", ""},
        {"localhost", Kind::name, "localhost", ""},
        {"127.0.0.1", Kind::ipv4, "127.0.0.1", "127.0.0.1"},
        // Not dotted-decimal, and a resolver reads it as an address: no name either.
        {"127.1", std::nullopt, "", ""},
        {"127.0.0.04", std::nullopt, "", ""},
        {"2001:DB8::1", Kind::ipv6, "2001:DB8::1", "2001:db8::1"},
        {"[2001:db8::1]", Kind::ipv6, "[2001:db8::1]", "2001:db8::1"},
        {"[::ffff:127.0.0.4]", Kind::ipv6, "[::ffff:127.0.0.4]", "::ffff:127.0.0.4"},
        {"[127.0.0.4]", std::nullopt, "", ""},
        {"[::1", std::nullopt, "", ""},
        {"fe80::1%eth0", std::nullopt, "", ""},
        {"ads example.com", std::nullopt, "", ""},
        {"ads'example.com", std::nullopt, "", ""},
        {"ads\"example.com", std::nullopt, "", ""},
        {"example.com;reboot", std::nullopt, "", ""},
        {"$(reboot).com", std::nullopt, "", ""},
        {QString::fromUtf8("żółw.pl"), std::nullopt, "", ""},
        {"  example.com \n", Kind::name, "example.com", ""},
        {"\t127.0.0.9 ", Kind::ipv4, "127.0.0.9", "127.0.0.9"},
        {"   ", std::nullopt, "", ""},
        {"", std::nullopt, "", ""},
    };
    for (const Case& c : cases) {
        const auto host = BlockableHosts::accept(c.entry);
        // The trace names the failing entry, cut to 80 characters so that the names of 253 and 254
        // don't flood the output.
        SCOPED_TRACE(c.entry.left(80).toStdString());
        // An ASSERT, since the comparison below dereferences `c.kind`: with a host accepted
        // against expectation there would be no kind to read.
        ASSERT_EQ(host.has_value(), c.kind.has_value());
        if (host) {
            EXPECT_EQ(*host, (BlockableHost{*c.kind, c.text, c.address}));
        }
    }
}

TEST(HostsFileBlockLinesTest, TheReadingRuleOverSmallHostsFiles)
{
    struct Case
    {
        const char* name;
        QByteArray contents;
        // Two different empty results: an empty list means that the file was read and holds no
        // block line, while no value means that the file as a whole could not be taken as text.
        std::optional<QStringList> hosts;
    };
    const Case cases[] = {
        {"exact lines, in file order, duplicates kept",
         "127.0.0.1 localhost\n0.0.0.0 b.com # Zelvix Guard\n0.0.0.0 a.com # Zelvix Guard\n"
         "0.0.0.0 b.com # Zelvix Guard",
         QStringList{"b.com", "a.com", "b.com"}},
        {"text after the marker", "0.0.0.0 a.com # Zelvix Guard (ręcznie)\n", QStringList{"a.com"}},
        {"a leading space", " 0.0.0.0 a.com # Zelvix Guard\n", QStringList{}},
        {"no marker", "0.0.0.0 a.com\n0.0.0.0 b.com # Zelvix\n", QStringList{}},
        // The marker holds the first space: its first word is the second field.
        {"no space before the marker", "0.0.0.0a.com# Zelvix Guard\n", QStringList{"Zelvix"}},
        {"an empty second field", "0.0.0.0  a.com # Zelvix Guard\n", QStringList{}},
        {"CRLF", "0.0.0.0 a.com # Zelvix Guard\r\n0.0.0.0 b.com\r\n", QStringList{"a.com"}},
        {"invalid UTF-8", "0.0.0.0 a.com # Zelvix Guard\n# \xff\xfe\n", std::nullopt},
        {"empty", "", QStringList{}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HostsFileBlockLines::blockedHosts(c.contents), c.hosts) << c.name;
}

TEST(HostsFileBlockLinesTest, ALargeFileReadsAsOneWholeWhateverItsPieces)
{
    // Several megabytes are read in pieces of whole lines: every host is found once, in file
    // order, a UTF-8 host anywhere is decoded, and invalid UTF-8 anywhere still means nothing.
    QByteArray contents = "127.0.0.1 localhost\n";
    QStringList expected;
    // One host in three carries the marker, so 40000 of the 120000 lines are expected. The
    // unmarked ones between them prove that lines are judged one by one in each piece.
    for (int i = 0; i < 120000; ++i) {
        const QByteArray host = "h" + QByteArray::number(i) + ".tracker.example";
        if (i % 3 == 0) {
            contents += "0.0.0.0 " + host + " # Zelvix Guard\n";
            expected.append(QString::fromLatin1(host));
        } else {
            contents += "0.0.0.0 " + host + "\n";
        }
    }
    EXPECT_EQ(HostsFileBlockLines::blockedHosts(contents), expected) << "ASCII";

    // Each accented letter takes two bytes, such as C5 BC for U+017C, so decoding must not split a
    // pair. The line has no line feed, which makes the end of the data the end of the host line
    // too.
    const QByteArray withUtf8 = contents + "0.0.0.0 \xc5\xbc\xc3\xb3\xc5\x82w.example # Zelvix Guard";
    QStringList expectedWithUtf8 = expected;
    expectedWithUtf8.append(QStringLiteral("\u017c\u00f3\u0142w.example"));
    EXPECT_EQ(HostsFileBlockLines::blockedHosts(withUtf8), expectedWithUtf8) << "a UTF-8 host in the last piece";

    // The byte FF cannot occur in UTF-8. It stands in a comment after every valid host, and the
    // result must still be no value rather than the hosts found before it.
    EXPECT_EQ(HostsFileBlockLines::blockedHosts(contents + "# \xff\n"), std::nullopt) << "invalid UTF-8 at the end";
}

TEST(HostsFileBlockLinesTest, AFileLoadsTheSameHostsAsItsContents)
{
    // The file is read in slices on several threads and in small pieces per slice: lines cut
    // anywhere by either, a line longer than a piece, and every kind of line a real blocklist
    // holds give the hosts its contents give, in file order.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("hosts"));
    // Puts the contents through a real file and reads them back by path. The same path is reused,
    // so Truncate keeps the tail of a longer earlier file from staying behind a shorter one.
    const auto loaded = [&](const QByteArray& contents) {
        QFile file(path);
        // A failed or short write returns a list that matches none of the expected ones, so a full
        // disk shows up as such and not as a reading error.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(contents) != contents.size())
            return std::optional<QStringList>(QStringList{QStringLiteral("<not written>")});
        // Closing flushes QFile's buffer. Without it the reader, which opens the path on its own,
        // could see a file cut short.
        file.close();
        return HostsFileBlockLines::blockedHostsOfFile(path);
    };

    QByteArray large = "# a comment before everything\n127.0.0.1 localhost\n::1 localhost ip6-loopback\n\n";
    QStringList expected;
    // The loop ends by size, at 5 MiB (5 << 20 = 5242880 bytes), not by count, so `expected` is
    // built alongside the text. The kinds of line alternate with period 7, which brings each of
    // them to many places in the file.
    for (int i = 0; large.size() < (qsizetype(5) << 20); ++i) {
        const QByteArray host = "h" + QByteArray::number(i) + ".tracker.example";
        switch (i % 7) {
        case 0:
            large += "0.0.0.0 " + host + " # Zelvix Guard\n";
            expected.append(QString::fromLatin1(host));
            break;
        case 1:
            large += "0.0.0.0 " + host + " # Zelvix Guard\r\n"; // CRLF
            expected.append(QString::fromLatin1(host));
            break;
        case 2:
            // The same name comes back every seven lines. The expected list repeats it each time,
            // so a reader that merged its slices through a set would fail here.
            large += "0.0.0.0 h0.tracker.example # Zelvix Guard\n"; // a duplicate stays
            expected.append(QStringLiteral("h0.tracker.example"));
            break;
        case 3:
            large += ":: " + host + " # Zelvix Guard\n\n\n"; // IPv6, then blank lines
            break;
        case 4:
            large += "# 0.0.0.0 " + host + " # Zelvix Guard\n"; // commented out
            break;
        case 5:
            large += "0.0.0.0 " + host + "\n";
            break;
        default:
            // This branch sees the values with i % 7 == 6, so the condition holds at i = 6 and
            // next at i = 63013: one long line near the start and another in the middle of the
            // data.
            if (i % 9001 == 6) // a line longer than a piece of any read
                large += "# " + QByteArray(300000, 'x') + "\n";
            large += "0.0.0.0 " + host + " # Zelvix Guard (x)\n";
            expected.append(QString::fromLatin1(host));
        }
    }
    EXPECT_EQ(loaded(large), std::optional(expected)) << "a large blocklist";
    // The last slice has to hand over its remainder at the end of the file, although no line feed
    // completes it.
    const QByteArray unended = large + "0.0.0.0 last.example # Zelvix Guard";
    QStringList expectedUnended = expected;
    expectedUnended.append(QStringLiteral("last.example"));
    EXPECT_EQ(loaded(unended), std::optional(expectedUnended)) << "a last line without a line feed";

    // Every cut of a line by the slices: the same file shifted a byte at a time.
    for (int shift = 1; shift < 40; ++shift) {
        // Leading blank lines add no host, so `expected` stays valid while every following line
        // starts `shift` bytes later. A cut between slices thus falls on a different byte of a
        // line in each round.
        const QByteArray shifted = QByteArray(shift, '\n') + large;
        // An ASSERT stops at the first failing shift; the remaining rounds would each print
        // another pair of very long lists.
        ASSERT_EQ(loaded(shifted), std::optional(expected)) << "shifted by " << shift;
    }

    const QByteArray utf8 = large + "0.0.0.0 \xc5\xbc\xc3\xb3\xc5\x82w.example # Zelvix Guard\n";
    QStringList expectedUtf8 = expected;
    expectedUtf8.append(QStringLiteral("\u017c\u00f3\u0142w.example"));
    EXPECT_EQ(loaded(utf8), std::optional(expectedUtf8)) << "a UTF-8 host";
    // The bad byte comes first and several megabytes of valid lines follow, so the verdict of one
    // slice must override the hosts found by the others.
    EXPECT_EQ(loaded("# \xff\n" + large), std::nullopt) << "invalid UTF-8 at the start";

    // The small files of the reading rule, through the file.
    for (const QByteArray& small : {QByteArray(), QByteArray("0.0.0.0 a.com # Zelvix Guard"),
                                    QByteArray("\n\n0.0.0.0 a.com # Zelvix Guard\r\n:: b.com # Zelvix Guard\n"),
                                    QByteArray("0.0.0.0 a.com # Zelvix Guard\n# \xff\xfe\n")})
        EXPECT_EQ(loaded(small), HostsFileBlockLines::blockedHosts(small)) << small.toStdString();

    // A file that can't be read gives no value, as invalid UTF-8 does, so a caller can tell it
    // from a hosts file without blocked hosts.
    EXPECT_EQ(HostsFileBlockLines::blockedHostsOfFile(folder.filePath(QStringLiteral("absent"))), std::nullopt);
}

/// A fixture system root with a hosts file, the kernel's boot id and, unless told otherwise,
/// the packet-filter tool, over a stand-in administrator prompt.
class HostBlockerFixture : public ::testing::Test
{
protected:
    // Googletest builds a new fixture object for each test, so each starts with its own root, and
    // what one test writes or removes can't reach the next.
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        writeHosts("127.0.0.1 localhost\n");
        // The trailing line feed is how the kernel writes this file. The tests save records under
        // the id without it, so the id has to be trimmed before the two are compared.
        writeFile(root.path() + "/proc/sys/kernel/random/boot_id", "11111111-2222\n");
        addNft();
    }
    // The closing `exit 0` matters: for any call without `-j` the test before `&&` fails, and the
    // script would otherwise end with that failure.
    void addNft()
    {
        // Takes any transaction and lists an empty table, as nft does after an emptying one.
        writeFile(root.path() + AddressBlockTable::nftTool,
                  "#!/bin/sh\n[ \"$1\" = -j ] && echo '{\"nftables\": []}'\nexit 0\n");
        // A newly written file isn't executable. `setPermissions` replaces the whole mode, so
        // reading and writing have to be listed again beside the execute bit.
        QFile::setPermissions(root.path() + AddressBlockTable::nftTool,
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    void writeHosts(const QByteArray& contents) { writeFile(hostsPath(), contents); }
    QString hostsPath() const { return root.path() + "/etc/hosts"; }
    QString recordPath() const { return root.path() + "/data/Zelvix/Guard/blocked_addresses.json"; }
    // The result carries a plain pointer to `privileged` and paths below `root`, so whatever is
    // built from it must not outlive the fixture.
    HostBlockerEnvironment environment()
    {
        return {platform::HostPaths(root.path(), "/nonexistent"), &privileged, recordPath()};
    }
    /// The requests carried out by the bundle's daemon, run once per request over `root`.
    void carryOutByTheDaemon()
    {
        // The fixture owns the run and `forward` merely borrows it, hence the member. A test has
        // to call this before its first change if it wants the fixture files really altered;
        // otherwise it works with the recorded requests and the set outcome.
        daemon = std::make_unique<HelperOneShotRun>(platform::ToolRunner::system(), oneShotDaemonOver(root.path()));
        privileged.forward = daemon.get();
    }
    using Method = HelperProtocol::Method;
    using Request = RecordingPrivilegedOperations::Request;
    HostBlocker blocker() { return HostBlocker(environment()); }
    // Dereferences without a check, so it is meant for entries that `accept` takes. A refused
    // entry belongs in the tests that call `accept` themselves.
    static BlockableHost host(const char* entry) { return *BlockableHosts::accept(QString::fromUtf8(entry)); }

    // Declared first and therefore destroyed last: the folder is deleted after the members that
    // may still refer to paths in it.
    QTemporaryDir root;
    RecordingPrivilegedOperations privileged;
    std::unique_ptr<HelperOneShotRun> daemon;
};

// Compares whole file contents after each change, so a stray line feed, a lost neighbouring line
// or a changed order fails as well as a missing block line.
TEST_F(HostBlockerFixture, BlockAndUnblockByTheDaemonLeaveExactlyTheirLines)
{
    carryOutByTheDaemon();
    const HostBlocker b = blocker();
    const auto done = HostBlocker::Change::Outcome::done;

    // A file without a final line feed keeps its last line.
    writeHosts("::1 localhost");
    // The file ends without a line feed, so one has to be added first; otherwise the new line
    // would run on from `localhost`.
    EXPECT_EQ(b.block(host("example.com"), {}).outcome, done);
    EXPECT_EQ(readFile(hostsPath()), "::1 localhost\n0.0.0.0 example.com # Zelvix Guard\n");

    // A duplicate block gives two lines; the unblock removes both.
    EXPECT_EQ(b.block(host("example.com"), {}).outcome, done);
    EXPECT_EQ(b.unblock(host("example.com"), {}).outcome, done);
    EXPECT_EQ(readFile(hostsPath()), "::1 localhost\n");

    // Dots and brackets match only themselves; a line that merely holds the block line stays.
    writeHosts("0.0.0.0 a.b.com # Zelvix Guard\n"
               "0.0.0.0 aXbYcom # Zelvix Guard\n"
               "0.0.0.0 a.b.com # Zelvix Guard dopisane\n"
               "127.0.0.2 a.b.com # Zelvix Guard\n"
               "# 0.0.0.0 a.b.com # Zelvix Guard\n"
               "0.0.0.0 [::1] # Zelvix Guard\n"
               "0.0.0.0 : # Zelvix Guard\n");
    // Read as a pattern, `a.b.com` would also match `aXbYcom`, so that line must survive. The line
    // with an added word after the marker goes, since the reader lists it as blocked too.
    EXPECT_EQ(b.unblock(host("a.b.com"), {}).outcome, done);
    // As a bracket expression `[::1]` would match a single colon, which is why the line with `:`
    // as its host must stay while the bracketed one goes.
    EXPECT_EQ(b.unblock(host("[::1]"), {}).outcome, done);
    EXPECT_EQ(readFile(hostsPath()), "0.0.0.0 aXbYcom # Zelvix Guard\n"
                                     "127.0.0.2 a.b.com # Zelvix Guard\n"
                                     "# 0.0.0.0 a.b.com # Zelvix Guard\n"
                                     "0.0.0.0 : # Zelvix Guard\n");

    writeHosts("127.0.0.2 a.com # Zelvix Guard\n0.0.0.0 a.com # Zelvix Guard\n");
    EXPECT_EQ(b.unblock(host("a.com"), {}).outcome, done);
    EXPECT_EQ(readFile(hostsPath()), "127.0.0.2 a.com # Zelvix Guard\n");
    EXPECT_EQ(HostsFileBlockLines::blockedHosts(readFile(hostsPath())), QStringList{}) << "nor is it listed";
}

TEST_F(HostBlockerFixture, AnAddressIsOneTransactionOfTheWholeTableAndANameNeverReachesTheFilter)
{
    // The first line creates the table if it is absent, so that the `delete` after it can't fail
    // on a fresh system; the rest rebuilds it. nft applies such a file as one transaction. The
    // text is compared byte by byte, tabs included.
    const QString table = R"(table inet zelvix
delete table inet zelvix
table inet zelvix {
	set blocked4 {
		type ipv4_addr
%1	}
	set blocked6 {
		type ipv6_addr
%2	}
	chain input {
		type filter hook input priority filter; policy accept;
		ip saddr @blocked4 drop
		ip6 saddr @blocked6 drop
	}
	chain output {
		type filter hook output priority filter; policy accept;
		ip daddr @blocked4 drop
		ip6 daddr @blocked6 drop
	}
})";
    // An empty list leaves out the whole `elements` line instead of writing empty braces, so the
    // set is still declared and the chains can refer to it.
    const auto elements = [](const char* list) {
        return *list ? QStringLiteral("\t\telements = { %1 }\n").arg(QLatin1String(list)) : QString();
    };
    EXPECT_EQ(AddressBlockTable::ruleset({{"127.0.0.9", "127.0.0.7"}, {"2001:db8::1"}}),
              table.arg(elements("127.0.0.9, 127.0.0.7"), elements("2001:db8::1")));
    EXPECT_EQ(AddressBlockTable::ruleset({}), table.arg(QString(), QString()));

    const HostBlocker b = blocker();
    const BlockedAddresses one{{"127.0.0.9"}, {}};
    const BlockedAddresses two{{"127.0.0.9"}, {"2001:db8::1"}};
    // The second argument is what the filter holds now, and the answer is the complete new
    // content, because each request replaces the whole table.
    EXPECT_EQ(b.block(host("127.0.0.9"), {}).addresses, one);
    EXPECT_EQ(b.block(host("[2001:DB8::1]"), one).addresses, two);
    EXPECT_EQ(b.block(host("127.0.0.7"), two).addresses,
              (BlockedAddresses{{"127.0.0.9", "127.0.0.7"}, {"2001:db8::1"}}));
    // An address already held is not added twice, yet the request is still sent, as the fourth
    // entry below shows; this puts the table back if the filter has lost it.
    EXPECT_EQ(b.block(host("127.0.0.9"), two).addresses, two);
    // The unblock drops the address's hosts lines, written as the row shows it, too.
    EXPECT_EQ(b.unblock(host("[2001:db8::1]"), two).addresses, one);
    // No value means that the address list isn't concerned by this change, which differs from an
    // empty list, the answer when the last address has gone.
    EXPECT_EQ(b.block(host("example.com"), two).addresses, std::nullopt);
    EXPECT_EQ(b.unblock(host("example.com"), two).addresses, std::nullopt);
    // The exact order is part of the check: the IPv6 unblock first removes the hosts lines under
    // the bracketed text and then sets the table without the canonical address.
    EXPECT_EQ(privileged.requests,
              (std::vector<Request>{{Method::setBlockedAddresses, {"127.0.0.9"}},
                                    {Method::setBlockedAddresses, {"127.0.0.9 2001:db8::1"}},
                                    {Method::setBlockedAddresses, {"127.0.0.9 127.0.0.7 2001:db8::1"}},
                                    {Method::setBlockedAddresses, {"127.0.0.9 2001:db8::1"}},
                                    {Method::unblockHostName, {"[2001:db8::1]"}},
                                    {Method::setBlockedAddresses, {"127.0.0.9"}},
                                    {Method::blockHostName, {"example.com"}},
                                    {Method::unblockHostName, {"example.com"}}}));
    // The record follows the last address change, the unblock that left `one`. The two changes to
    // a name after it must not touch the record, even though they were given `two`.
    EXPECT_EQ(BlockedAddressRecord::load(recordPath(), "11111111-2222"), one);
}

TEST(AddressBlockTableTest, ARequestCarriesCanonicalAddressesOnly)
{
    const BlockedAddresses both{{"127.0.0.9", "127.0.0.7"}, {"2001:db8::1"}};
    // The round trip keeps the order inside each family, and it ties the writer of the argument to
    // its reader: both have to change together.
    EXPECT_EQ(AddressBlockTable::parseRequest(AddressBlockTable::request(both)), both);
    EXPECT_EQ(AddressBlockTable::parseRequest(""), BlockedAddresses{});
    // One bad field refuses the whole request instead of being dropped. Valid addresses in another
    // spelling are refused too: `2001:DB8::1` has to arrive as `2001:db8::1`, and fields are
    // separated by exactly one space.
    for (const char* refused : {"127.0.0.4; reboot", "127.0.0.9  127.0.0.7", " 127.0.0.9", "2001:DB8::1",
                                "[2001:db8::1]", "example.com", "127.0.0.9\n", "127.1.2.3/8", "0x7f.0.0.1"})
        EXPECT_EQ(AddressBlockTable::parseRequest(QString::fromUtf8(refused)), std::nullopt) << refused;
}

TEST(AddressBlockTableTest, ListingsParseIntoBothSets)
{
    const QString meta = R"({"metainfo": {"version": "1.0.6", "json_schema_version": 1}})";
    const QString tableEntry = R"({"table": {"family": "inet", "name": "zelvix", "handle": 2}})";
    // In `"handle": 3%3` the first 3 is the number and `%3` the placeholder. An empty set gets no
    // `elem` key at all, so the parser has to accept its absence.
    const auto set = [](const char* name, const char* type, const char* elements) {
        return QStringLiteral(
                   R"({"set": {"family": "inet", "name": "%1", "table": "zelvix", "type": "%2", "handle": 3%3}})")
            .arg(QLatin1String(name), QLatin1String(type),
                 *elements ? QStringLiteral(R"(, "elem": [%1])").arg(QLatin1String(elements)) : QString());
    };
    const auto listing = [&](QStringList entries) {
        return R"({"nftables": [)" + (QStringList{meta} + entries).join(", ") + "]}";
    };
    struct Case
    {
        const char* name;
        QString json;
        // No value marks text that isn't a listing; an empty result marks a valid listing without
        // the table. Mixing them up would turn a failing tool into an empty blocklist.
        std::optional<BlockedAddresses> addresses;
    };
    const Case cases[] = {
        {"both sets",
         listing({tableEntry, set("blocked4", "ipv4_addr", R"("127.0.0.9", "127.0.0.7")"),
                  set("blocked6", "ipv6_addr", R"("2001:db8::1")")}),
         BlockedAddresses{{"127.0.0.9", "127.0.0.7"}, {"2001:db8::1"}}},
        {"one empty",
         listing({tableEntry, set("blocked4", "ipv4_addr", R"("127.0.0.9")"),
                  set("blocked6", "ipv6_addr", "")}),
         BlockedAddresses{{"127.0.0.9"}, {}}},
        {"no table", listing({}), BlockedAddresses{}},
        {"another table's set and elements that are no address of the set's family",
         listing(
             {R"({"set": {"family": "inet", "name": "blocked4", "table": "filter", "elem": ["127.0.0.11"]}})",
              set("blocked4", "ipv4_addr",
                  R"("127.0.0.4; reboot", "2001:db8::2", {"prefix": {}}, "127.0.0.19")")}),
         BlockedAddresses{{"127.0.0.19"}, {}}},
        {"garbage", "Error: Could not process rule: No such file or directory", std::nullopt},
        {"JSON of another shape", R"({"tables": []})", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddressBlockTable::parseListing(c.json), c.addresses) << c.name;
}

TEST_F(HostBlockerFixture, TheAddressRecordBelongsToItsBoot)
{
    const BlockedAddresses addresses{{"127.0.0.9"}, {"2001:db8::1"}};
    ASSERT_TRUE(BlockedAddressRecord::save(recordPath(), "11111111-2222", addresses));
    EXPECT_EQ(BlockedAddressRecord::load(recordPath(), "11111111-2222"), addresses);
    // Goes through the fixture's boot id file, so this also checks that the blocker and the direct
    // call above agree on the id.
    EXPECT_EQ(blocker().load().addresses, addresses);

    // Filter rules live in the kernel's memory and are gone after a restart. A record with the
    // previous boot id describes a table that no longer exists, so none of its addresses may be
    // shown as blocked.
    writeFile(root.path() + "/proc/sys/kernel/random/boot_id", "33333333-4444\n");
    EXPECT_EQ(blocker().load().addresses, BlockedAddresses{});
    EXPECT_FALSE(QFile::exists(recordPath())) << "a record of another boot is dropped";

    // A record edited by someone else cannot smuggle text into the next command.
    writeFile(recordPath(),
              R"({"bootId": "33333333-4444", "ipv4": ["127.0.0.4'; reboot; '", "127.0.0.11"], "ipv6": ["::1"]})");
    // The record carries the current boot id, so it is read and not dropped. The malformed item is
    // left out by itself, and the valid addresses beside it remain.
    EXPECT_EQ(blocker().load().addresses, (BlockedAddresses{{"127.0.0.11"}, {"::1"}}));
}

TEST_F(HostBlockerFixture, AsRootTheTableAddsAndThenRemovesTheElementInAPrivateNetworkNamespace)
{
    // Skips rather than fails: an ordinary user can't change the packet filter, and the rest of
    // the suite doesn't depend on it.
    if (::geteuid() != 0)
        GTEST_SKIP() << "the packet filter needs root";
    if (!QFileInfo(AddressBlockTable::nftTool).isExecutable())
        GTEST_SKIP() << "nft is not installed";
    // Being root isn't enough everywhere; a container may forbid new network namespaces. Running
    // `true` in one finds this out before any rule is sent.
    platform::ToolRequest probe;
    probe.executable = QStringLiteral("/usr/bin/unshare");
    probe.arguments = {QStringLiteral("-n"), QStringLiteral("true")};
    if (!platform::ToolRunner::system().run(probe).succeeded())
        GTEST_SKIP() << "no private network namespace can be made here";

    // The real tool through the real daemon, run once in a private network namespace, so this
    // machine's own rules are never touched; the daemon answers success only when the table
    // then lists exactly what was asked.
    HelperOneShotRun::Launch launch;
    // The program started is `unshare`, with the daemon as the command it runs inside the new
    // namespace, so the daemon and the nft it calls inherit that private network.
    launch.program = QStringLiteral("/usr/bin/unshare");
    launch.leadingArguments = {QStringLiteral("-n"), QStringLiteral(ZELVIX_HELPER_DAEMON)};
    launch.daemon = QStringLiteral(ZELVIX_HELPER_DAEMON);
    HelperOneShotRun inPrivateNetwork(platform::ToolRunner::system(), launch);
    // Both families, then IPv6 alone, then nothing, so that filled and empty sets are each
    // compared with the kernel's own listing, including a table without any element.
    for (const BlockedAddresses& addresses :
         {BlockedAddresses{{"127.0.0.9"}, {"2001:db8::1"}}, BlockedAddresses{{}, {"2001:db8::1"}}, BlockedAddresses{}}) {
        const auto outcome =
            inPrivateNetwork.perform(HelperProtocol::Method::setBlockedAddresses, {AddressBlockTable::request(addresses)});
        EXPECT_TRUE(outcome.succeeded()) << outcome.text.value_or(QString()).toStdString();
    }
    // Passed on to nft, the part after the semicolon would be a second command. The daemon must
    // turn the argument down itself and name it in full in its answer.
    const auto refused = inPrivateNetwork.perform(HelperProtocol::Method::setBlockedAddresses, {"127.0.0.9; flush ruleset"});
    EXPECT_EQ(refused.text, QStringLiteral("Refused: an argument the operation does not allow: 127.0.0.9; flush ruleset"));
}

// Tests the section's list as the interface uses it. Changes run in the background, so each test
// starts them, calls `settle()` and then looks at the state.
class BlockedHostsStateTest : public HostBlockerFixture
{
protected:
    void SetUp() override
    {
        // The base has to run first: it fills the fixture root, from which the configuration's
        // environment is made, and the state needs that configuration before any change.
        HostBlockerFixture::SetUp();
        configuration = std::make_unique<HostBlockerConfiguration>(environment());
        state.setConfiguration(configuration.get());
    }
    void settle()
    {
        // Waits with a limit, so a change that never finishes fails the test instead of hanging
        // it. Looking at the list before this would race with the work.
        ASSERT_TRUE(waitUntil([&] { return !state.isWorking(); }));
    }

    // Declared before `state`, which has a raw pointer to it, so that the state is destroyed first
    // and the configuration outlives it.
    std::unique_ptr<HostBlockerConfiguration> configuration;
    BlockedHostsState state;
};

TEST_F(BlockedHostsStateTest, LoadsTheFileAndTheRecordThenSuccessAddsAndCancelOrFailureChangeNothing)
{
    writeHosts("0.0.0.0 old.example # Zelvix Guard\n");
    ASSERT_TRUE(BlockedAddressRecord::save(recordPath(), "11111111-2222", {{"127.0.0.7"}, {}}));
    QSignalSpy messages(&state, &BlockedHostsState::moduleMessage);
    state.loadBlockedHosts();
    settle();
    // Names from the hosts file come first and addresses from the record after them. The same
    // grouping puts `ads.example` between the two below.
    EXPECT_EQ(state.blockedHosts(), (QStringList{"old.example", "127.0.0.7"}));
    EXPECT_EQ(state.title(), "IP / Domain Blocklist (2)");

    state.blockHost("  ads.example ");
    settle();
    EXPECT_EQ(state.blockedHosts(), (QStringList{"old.example", "ads.example", "127.0.0.7"}));
    // Exactly one request so far: loading reads the file and the record without asking for
    // administrator rights.
    ASSERT_EQ(privileged.requests.size(), 1u);
    EXPECT_EQ(privileged.requests.back(), (Request{Method::blockHostName, {"ads.example"}}));

    // A dismissed prompt and a failed operation must have the same effect on the list. Three
    // changes are started before one `settle()`, covering a name added, a name removed and an
    // address added.
    for (const PrivilegedOperations::Outcome& refusal :
         {PrivilegedOperations::Outcome{PrivilegedOperations::Outcome::Status::cancelled, std::nullopt},
          PrivilegedOperations::Outcome::failed(QStringLiteral("Błąd operacji: /etc/hosts: Device or resource busy"))}) {
        privileged.outcome = refusal;
        state.blockHost("more.example");
        state.unblockHost("old.example");
        state.blockHost("127.0.0.9");
        settle();
        EXPECT_EQ(state.blockedHosts(), (QStringList{"old.example", "ads.example", "127.0.0.7"}));
    }
    EXPECT_EQ(messages.count(), 0) << "a dismissed prompt or a failing change says nothing";

    // No administrator rights to be had (pkexec without a polkit agent): nothing changes, and
    // the section says why, once per change.
    privileged.outcome = {PrivilegedOperations::Outcome::Status::notAuthorized, std::nullopt};
    state.blockHost("more.example");
    state.unblockHost("old.example");
    settle();
    EXPECT_EQ(state.blockedHosts(), (QStringList{"old.example", "ads.example", "127.0.0.7"}));
    // Two refused changes give two messages, even though both were started before waiting.
    ASSERT_EQ(messages.count(), 2);
    EXPECT_EQ(messages.at(0).at(0).toString(), BlockedHostsState::notAuthorisedMessage());
    messages.clear();

    // An address: what the filter now holds becomes the list and the record.
    privileged.outcome = PrivilegedOperations::Outcome::done();
    state.blockHost("127.0.0.9");
    settle();
    EXPECT_EQ(state.blockedHosts(),
              (QStringList{"old.example", "ads.example", "127.0.0.7", "127.0.0.9"}));
    // The record holds the address from the earlier load as well as the new one, since the change
    // started from the list in the state and saved the complete result.
    EXPECT_EQ(BlockedAddressRecord::load(recordPath(), "11111111-2222"),
              (BlockedAddresses{{"127.0.0.7", "127.0.0.9"}, {}}));
    // A table the daemon could not make as asked leaves the list as it was.
    privileged.outcome = PrivilegedOperations::Outcome::failed(QStringLiteral("Błąd operacji: nft"));
    state.unblockHost("127.0.0.9");
    settle();
    // Still the two names and two addresses: the address leaves the list after a reported success,
    // not when the request is sent.
    EXPECT_EQ(state.blockedHosts().size(), 4);

    privileged.outcome = PrivilegedOperations::Outcome::done();
    state.unblockHost("old.example");
    settle();
    EXPECT_FALSE(state.blockedHosts().contains("old.example"));

    // A hosts file that is no UTF-8 keeps the names shown.
    const QStringList shown = state.blockedHosts();
    // The first line is a valid block line, but the byte FF below it makes the whole file
    // unreadable as text. `other.example` must therefore not appear, and the names from before
    // must not vanish.
    writeHosts("0.0.0.0 other.example # Zelvix Guard\n# \xff\n");
    state.loadBlockedHosts();
    settle();
    EXPECT_EQ(state.blockedHosts(), shown);
}

TEST_F(BlockedHostsStateTest, RefusedEntriesRunNothingAndTheAddRowFollowsItsOwnRules)
{
    state.setShowAddHostField(true);
    // Spaces are an entry, though not a host: the row closes and is cleared without a request,
    // unlike the truly empty field below, which leaves it open.
    state.setNewHostEntry("   ");
    state.addEntry();
    settle();
    EXPECT_FALSE(state.showAddHostField());
    EXPECT_EQ(state.newHostEntry(), "");

    state.setShowAddHostField(true);
    state.addEntry(); // An empty field: nothing happens, the row stays open.
    EXPECT_TRUE(state.showAddHostField());

    state.setNewHostEntry("a.com; reboot");
    state.addEntry();
    settle();
    EXPECT_FALSE(state.showAddHostField());
    // Hosts from the file pass the same check before anything runs.
    state.unblockHost("x'; reboot; '");
    state.unblockHost("#");
    settle();
    // Covers every step above at once: neither the refused entries of the row nor the two unblocks
    // have sent anything.
    EXPECT_TRUE(privileged.requests.empty());
    EXPECT_TRUE(state.blockedHosts().isEmpty());

    // A card's block button leaves an open add row as it was.
    state.setShowAddHostField(true);
    state.setNewHostEntry("half.typ");
    // Calls the state directly and doesn't pass through the add row, so a half-typed entry there
    // is neither sent nor cleared.
    state.blockHost("example.org");
    settle();
    EXPECT_TRUE(state.showAddHostField());
    EXPECT_EQ(state.newHostEntry(), "half.typ");
    EXPECT_EQ(state.blockedHosts(), QStringList{"example.org"});
}

TEST_F(BlockedHostsStateTest, WithoutTheFilterToolAnAddressRunsNothingAndTheMessageShows)
{
    // The tool goes after SetUp has built the configuration, so the test holds only if its
    // presence is looked up when the change is made.
    QFile::remove(root.path() + AddressBlockTable::nftTool);
    QSignalSpy messages(&state, &BlockedHostsState::moduleMessage);
    state.blockHost("[2001:db8::1]");
    settle();
    // The check comes before the request, so nobody is asked for administrator rights for a change
    // that can't work.
    EXPECT_TRUE(privileged.requests.empty());
    ASSERT_EQ(messages.count(), 1);
    EXPECT_EQ(messages.first().first().toString(),
              QString::fromUtf8("Cannot block the IP address: the nft tool (nftables) is missing."));
    // A name still goes to the hosts file.
    state.blockHost("example.com");
    settle();
    // The one request is the name's, and no second message follows: a missing nft blocks addresses
    // alone.
    EXPECT_EQ(privileged.requests.size(), 1u);
    EXPECT_EQ(messages.count(), 1);
}

} // namespace
} // namespace zelvix::test
