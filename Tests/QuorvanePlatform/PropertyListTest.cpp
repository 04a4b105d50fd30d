#include "PropertyList.h"
#include "BinaryPropertyList.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace zelvix::platform;
using zelvix::test::binaryPropertyList;
using Status = PropertyListFile::Status;

const QByteArray kJob = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://127.0.0.1/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
	<key>Label</key>
	<string>com.example.agent</string>
	<key>ProgramArguments</key>
	<array>
		<string>/bin/sh</string>
		<string>-c</string>
		<string>echo "hi" &amp;&amp; exit</string>
	</array>
	<key>RunAtLoad</key>
	<string>YES</string>
	<key>KeepAlive</key>
	<dict>
		<key>SuccessfulExit</key>
		<false/>
		<key>Crashed</key>
		<true/>
	</dict>
	<key>Nice</key>
	<integer>-5</integer>
	<key>Big</key>
	<integer>18446744073709551615</integer>
	<key>Ratio</key>
	<real>0.25</real>
	<key>Since</key>
	<date>2025-03-07T14:22:00Z</date>
	<key>Blob</key>
	<data>C7rK/gE=</data>
	<key>Mixed</key>
	<array>
		<string>a</string>
		<integer>1</integer>
	</array>
	<key>Empty</key>
	<array/>
</dict>
</plist>
)";

/// A binary property list made by hand: objects in order, each given as its bytes, with
/// references of one byte and offsets of two.
QByteArray binaryList(const QList<QByteArray>& objects, quint64 top = 0)
{
    QByteArray bytes = "bplist00";
    QList<int> offsets;
    for (const QByteArray& object : objects) {
        offsets.append(int(bytes.size()));
        bytes += object;
    }
    const quint64 tableStart = quint64(bytes.size());
    for (const int offset : offsets) {
        bytes += char(offset >> 8);
        bytes += char(offset & 0xff);
    }
    QByteArray trailer(32, '\0');
    trailer[6] = 2;
    trailer[7] = 1;
    for (int i = 0; i < 8; ++i) {
        trailer[8 + i] = char(quint64(objects.size()) >> (56 - 8 * i));
        trailer[16 + i] = char(top >> (56 - 8 * i));
        trailer[24 + i] = char(tableStart >> (56 - 8 * i));
    }
    return bytes + trailer;
}

/// An array object referring to `references` (one byte each).
QByteArray arrayObject(const QList<int>& references)
{
    QByteArray object(1, char(0xA0 | references.size()));
    for (const int reference : references)
        object += char(reference);
    return object;
}

TEST(PropertyListTest, XmlAndBinaryReadAlike)
{
    const auto fromXml = PropertyList::parse(kJob);
    ASSERT_TRUE(fromXml);
    const auto fromBinary = PropertyList::parse(binaryPropertyList(kJob));
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(*fromXml, *fromBinary);

    const PropertyListDictionary job = *fromXml->toDictionary();
    EXPECT_EQ(job.string(QStringLiteral("Label")), QStringLiteral("com.example.agent"));
    EXPECT_EQ(job.stringArray(QStringLiteral("ProgramArguments")),
              QStringList(
                  {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("echo \"hi\" && exit")}));
    EXPECT_EQ(job.integer(QStringLiteral("Nice")), -5);
    EXPECT_EQ(job.unsignedInteger(QStringLiteral("Big")), 18446744073709551615ull);
    EXPECT_EQ(job.real(QStringLiteral("Ratio")), 0.25);
    EXPECT_EQ(job.date(QStringLiteral("Since")), QDateTime(QDate(2025, 3, 7), QTime(14, 22), Qt::UTC));
    EXPECT_EQ(job.data(QStringLiteral("Blob")), QByteArray::fromHex("0bbacafe01"));
    EXPECT_EQ(job.dictionary(QStringLiteral("KeepAlive"))->boolean(QStringLiteral("Crashed")), true);
    EXPECT_EQ(job.stringArray(QStringLiteral("Empty")), QStringList());
}

// A value of another type than asked for counts as absent.
TEST(PropertyListTest, AnotherTypeCountsAsAbsent)
{
    const PropertyListDictionary job = *PropertyList::parseDictionary(kJob);
    const QString runAtLoad = QStringLiteral("RunAtLoad");
    EXPECT_TRUE(job.contains(runAtLoad));
    EXPECT_EQ(job.boolean(runAtLoad), std::nullopt);
    EXPECT_EQ(job.string(runAtLoad), QStringLiteral("YES"));
    EXPECT_EQ(job.boolean(QStringLiteral("Nice")), std::nullopt);
    EXPECT_EQ(job.unsignedInteger(QStringLiteral("Nice")), std::nullopt);
    EXPECT_EQ(job.integer(QStringLiteral("Big")), std::nullopt);
    EXPECT_EQ(job.integer(QStringLiteral("Ratio")), std::nullopt);
    EXPECT_EQ(job.real(QStringLiteral("Nice")), std::nullopt);
    EXPECT_EQ(job.string(QStringLiteral("Since")), std::nullopt);
    EXPECT_EQ(job.stringArray(QStringLiteral("Mixed")), std::nullopt);
    EXPECT_EQ(job.array(QStringLiteral("Mixed"))->size(), 2);
    EXPECT_EQ(job.dictionary(QStringLiteral("Label")), std::nullopt);
    EXPECT_EQ(job.string(QStringLiteral("Missing")), std::nullopt);
    EXPECT_EQ(PropertyList::parseDictionary("<plist><array/></plist>"), std::nullopt);
}

TEST(PropertyListTest, DescribesAnyValue)
{
    const PropertyListDictionary job = *PropertyList::parseDictionary(kJob);
    const auto described = [&](const char* key) {
        return job.value(QString::fromLatin1(key))->description();
    };
    EXPECT_EQ(described("RunAtLoad"), QStringLiteral("YES"));
    EXPECT_EQ(described("Label"), QStringLiteral("com.example.agent"));
    EXPECT_EQ(described("Nice"), QStringLiteral("-5"));
    EXPECT_EQ(described("Big"), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(described("Ratio"), QStringLiteral("0.25"));
    EXPECT_EQ(described("Since"), QStringLiteral("2025-03-07 14:22:00 +0000"));
    EXPECT_EQ(described("Blob"), QStringLiteral("<0bbacafe 01>"));
    EXPECT_EQ(described("KeepAlive"), QStringLiteral("{\n    Crashed = 1;\n    SuccessfulExit = 0;\n}"));
    EXPECT_EQ(described("ProgramArguments"),
              QStringLiteral("(\n    \"/bin/sh\",\n    \"-c\",\n    \"echo \\\"hi\\\" && exit\"\n)"));
    EXPECT_EQ(described("Empty"), QStringLiteral("(\n)"));
    EXPECT_EQ(PropertyListValue::boolean(true).description(), QStringLiteral("1"));

    const auto nested = PropertyList::parse(
        "<plist><dict><key>a "
        "b</key><array><dict><key>k</key><string></string></dict></array></dict></plist>");
    ASSERT_TRUE(nested);
    EXPECT_EQ(nested->description(), QStringLiteral("{\n    \"a b\" = (\n        {\n            k = \"\";\n"
                                                    "        }\n    );\n}"));
}

TEST(PropertyListTest, DamagedInputReadsAsDamaged)
{
    const QByteArray cycle = binaryList({arrayObject({1}), arrayObject({0})});
    QByteArray offsetOutside = binaryList({arrayObject({1}), QByteArray(1, '\x09')});
    offsetOutside[offsetOutside.size() - 32 - 1] = char(0x7f); // the second object's offset
    const QByteArray referenceOutside = binaryList({arrayObject({5}), QByteArray(1, '\x09')});
    const QByteArray topOutside = binaryList({QByteArray(1, '\x09')}, 3);
    // A dictionary of one entry: key object 1, value object 2.
    const QByteArray entry("\xD1\x01\x02", 3);
    const QByteArray yes(1, '\x09');
    const QByteArray keyWithNul = binaryList({entry,
                                              QByteArray("\x53"
                                                         "a\0b",
                                                         4),
                                              yes});
    const QByteArray numberAsKey = binaryList({entry, QByteArray("\x10\x05", 2), yes});
    const QByteArray textWithNul = binaryList({arrayObject({1}), QByteArray("\x53"
                                                                            "a\0b",
                                                                            4)});
    const QByteArray utf16WithNul = binaryList({arrayObject({1}), QByteArray("\x62\0a\0\0", 5)});
    const QByteArray xmlWithNul("<plist><string>a\0b</string></plist>", 36);

    const QByteArray damaged[] = {
        "",
        "{ Label = \"com.example.agent\"; RunAtLoad = YES; }",
        "( a, b )",
        "{\"Label\": \"x\"}",
        "<plist version=\"1.0\"><dict><key>Label</key><string>x</string></dict>",
        "<plist version=\"1.0\"><dict><key>Label</key><string>x</string></dict></plist><dict/>",
        "bplist00",
        "bplist15" + QByteArray(40, '\0'),
        cycle,
        binaryList({arrayObject({0})}),
        offsetOutside,
        referenceOutside,
        topOutside,
        keyWithNul,
        numberAsKey,
        textWithNul,
        utf16WithNul,
        xmlWithNul,
    };
    for (const QByteArray& bytes : damaged) {
        SCOPED_TRACE(bytes.toStdString());
        EXPECT_EQ(PropertyList::parse(bytes), std::nullopt);
    }
    EXPECT_TRUE(PropertyList::parse(binaryList({arrayObject({1, 1}), QByteArray(1, '\x09')})));
    const auto entryRead = PropertyList::parseDictionary(binaryList({entry,
                                                                     QByteArray("\x53"
                                                                                "abc",
                                                                                4),
                                                                     yes}));
    ASSERT_TRUE(entryRead);
    EXPECT_EQ(entryRead->boolean(QStringLiteral("abc")), true);
}

// Every cut of a document short of its end reads as damaged, in both forms.
TEST(PropertyListTest, TruncationReadsAsDamaged)
{
    const QByteArray xml = kJob.trimmed();
    for (qsizetype length = 0; length < xml.size(); ++length)
        ASSERT_EQ(PropertyList::parse(xml.left(length)), std::nullopt) << length;
    const QByteArray binary = binaryPropertyList(kJob);
    for (qsizetype length = 0; length < binary.size(); ++length)
        ASSERT_EQ(PropertyList::parse(binary.left(length)), std::nullopt) << length;
}

// Input that would make the library recurse without end or spell out shared objects into
// millions of copies is refused before it reaches it.
TEST(PropertyListTest, RefusesNestingAndSharingBeyondBounds)
{
    // Arrays each holding the next, `depth` of them (three-byte references, four-byte offsets).
    const auto chain = [](int depth) {
        QByteArray bytes = "bplist00";
        QList<quint32> offsets;
        for (int i = 0; i < depth; ++i) {
            offsets.append(quint32(bytes.size()));
            if (i + 1 < depth)
                bytes += QByteArray(1, char(0xA1)) + char((i + 1) >> 16) + char((i + 1) >> 8) + char(i + 1);
            else
                bytes += char(0xA0);
        }
        const quint64 tableStart = quint64(bytes.size());
        for (const quint32 offset : offsets)
            bytes +=
                char(offset >> 24) + QByteArray(1, char(offset >> 16)) + char(offset >> 8) + char(offset);
        QByteArray trailer(32, '\0');
        trailer[6] = 4;
        trailer[7] = 3;
        for (int i = 0; i < 8; ++i) {
            trailer[8 + i] = char(quint64(depth) >> (56 - 8 * i));
            trailer[24 + i] = char(tableStart >> (56 - 8 * i));
        }
        return bytes + trailer;
    };
    EXPECT_TRUE(PropertyList::parse(chain(PropertyList::kMaxNesting)));
    EXPECT_EQ(PropertyList::parse(chain(PropertyList::kMaxNesting + 1)), std::nullopt);
    EXPECT_EQ(PropertyList::parse(chain(200000)), std::nullopt);

    const auto nestedXml = [](int depth) {
        return "<plist>" + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) +
               "</plist>";
    };
    EXPECT_TRUE(PropertyList::parse(nestedXml(PropertyList::kMaxNesting)));
    EXPECT_EQ(PropertyList::parse(nestedXml(PropertyList::kMaxNesting + 1)), std::nullopt);
    EXPECT_EQ(PropertyList::parse(nestedXml(1000000)), std::nullopt);

    // Forty arrays, each holding the next twice: 2^40 values once spelled out.
    QList<QByteArray> doubling;
    for (int i = 0; i < 40; ++i)
        doubling.append(i + 1 < 40 ? arrayObject({i + 1, i + 1}) : arrayObject({}));
    EXPECT_EQ(PropertyList::parse(binaryList(doubling)), std::nullopt);
    // Modest sharing is fine.
    EXPECT_TRUE(PropertyList::parse(
        binaryList({arrayObject({1, 1, 1}), arrayObject({2, 2}), QByteArray(1, '\x09')})));
}

// A fixed-seed loop of mutated documents: whatever comes back, nothing crashes (the test
// build runs under the address and undefined-behaviour sanitizers).
TEST(PropertyListTest, MutatedInputNeverCrashes)
{
    const QByteArray seeds[] = {kJob, binaryPropertyList(kJob)};
    std::mt19937 random(20240601);
    int parsed = 0;
    for (int round = 0; round < 20000; ++round) {
        QByteArray bytes = seeds[round % 2];
        const int edits = 1 + int(random() % 8);
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = qsizetype(random() % quint32(bytes.size()));
            switch (random() % 5) {
            case 0:
                bytes[at] = char(random());
                break;
            case 1:
                bytes[at] = char(bytes[at] ^ (1 << (random() % 8)));
                break;
            case 2:
                bytes.remove(at, 1 + qsizetype(random() % 16));
                break;
            case 3:
                bytes.insert(
                    at, bytes.mid(qsizetype(random() % quint32(bytes.size())), 1 + qsizetype(random() % 16)));
                break;
            default:
                bytes.truncate(at);
            }
        }
        if (const auto value = PropertyList::parse(bytes)) {
            ++parsed;
            EXPECT_FALSE(value->description().isNull());
        }
    }
    // Some variants survive (a flipped letter inside a text), so the parser really ran.
    EXPECT_GT(parsed, 0);
}

TEST(PropertyListTest, ReadsFilesUpToTheCap)
{
    QTemporaryDir dir;
    const auto write = [&](const QString& name, const QByteArray& content) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    };
    // Exactly at the cap: the document padded with white space inside it.
    const qint64 cap = 4096;
    QByteArray padded = kJob;
    padded.insert(padded.indexOf("<dict>"), QByteArray(cap - kJob.size(), ' '));
    const QString exact = write(QStringLiteral("exact.plist"), padded);
    const QString over = write(QStringLiteral("over.plist"), padded + ' ');
    const QString openStep = write(QStringLiteral("old.plist"), "{ Label = x; }");
    const QString fifo = dir.filePath(QStringLiteral("fifo.plist"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    const PropertyListFile atCap = PropertyList::readFile(exact, cap);
    EXPECT_EQ(atCap.status, Status::parsed);
    EXPECT_EQ(atCap.sizeBytes, cap);
    EXPECT_EQ(atCap.dictionary()->string(QStringLiteral("Label")), QStringLiteral("com.example.agent"));

    const PropertyListFile tooLarge = PropertyList::readFile(over, cap);
    EXPECT_EQ(tooLarge.status, Status::tooLarge);
    EXPECT_EQ(tooLarge.sizeBytes, cap + 1);
    EXPECT_EQ(tooLarge.root, std::nullopt);

    EXPECT_EQ(PropertyList::readFile(openStep, cap).status, Status::damaged);
    EXPECT_EQ(PropertyList::readFile(fifo, cap).status, Status::unreadable);
    EXPECT_EQ(PropertyList::readFile(dir.filePath(QStringLiteral("missing.plist")), cap).status,
              Status::unreadable);
    EXPECT_EQ(PropertyList::readFile(dir.path(), cap).status, Status::unreadable);
}

} // namespace
