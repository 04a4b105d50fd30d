#include "TreeFixture.h"

#include "DirectoryHandle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

/// What a test compares of an entry: everything `entries` reads for it.
struct Seen
{
    FileType type;
    QString path;
    std::int64_t size;
    std::int64_t allocated;
    std::chrono::system_clock::time_point modified;
    std::uint64_t inode;
    std::uint64_t links;

    bool operator==(const Seen&) const = default;
};

std::map<std::string, Seen> byName(const std::vector<FileEntry>& entries)
{
    std::map<std::string, Seen> seen;
    for (const FileEntry& e : entries)
        seen.emplace(e.nativeName.toStdString(),
                     Seen{e.type, e.path, e.sizeBytes, e.allocatedBytes, e.modified, e.inode, e.linkCount});
    return seen;
}

std::vector<std::string> namesOf(const std::vector<FileEntry>& entries)
{
    std::vector<std::string> names;
    for (const FileEntry& e : entries)
        names.push_back(e.nativeName.toStdString());
    return names;
}

/// Three folders: one of each kind of entry, one large enough to be described on several
/// threads, one empty; and a fourth that is missing.
struct Folders
{
    TreeFixture tree;
    std::vector<DirectoryHandle> handles;

    Folders()
    {
        tree.makeFile(QStringLiteral("mixed/plain.bin"), 1234);
        tree.makeFile(QStringLiteral("mixed/.hidden"), 7);
        tree.makeFile(QStringLiteral("mixed/sub/inner.bin"), 99);
        tree.makeLink(QStringLiteral("mixed/link"), QStringLiteral("plain.bin"));
        EXPECT_EQ(::link(QFile::encodeName(tree.path(QStringLiteral("mixed/plain.bin"))).constData(),
                         QFile::encodeName(tree.path(QStringLiteral("mixed/twin.bin"))).constData()),
                  0);
        for (int i = 0; i < 300; ++i)
            tree.makeFile(QStringLiteral("many/f%1.bin").arg(i), i);
        tree.makeDir(QStringLiteral("empty"));
        for (const char* name : {"mixed", "many", "empty", "missing"})
            handles.push_back(DirectoryHandle::open(tree.path(QString::fromLatin1(name))));
    }

    std::vector<const DirectoryHandle*> pointers() const
    {
        std::vector<const DirectoryHandle*> out;
        for (const DirectoryHandle& handle : handles)
            out.push_back(&handle);
        return out;
    }
};

TEST(DirectoryListingTest, SeveralFoldersListedTogetherGiveWhatEachListingGives)
{
    const Folders fx;
    const auto listed = DirectoryHandle::entriesOfEach(fx.pointers());
    ASSERT_EQ(listed.size(), 4u);
    for (std::size_t i = 0; i < 3; ++i) {
        const auto alone = fx.handles[i].entries();
        ASSERT_TRUE(alone && listed[i]) << i;
        // In the listing's order, each entry described by itself.
        EXPECT_EQ(namesOf(*listed[i]), namesOf(*alone)) << i;
        EXPECT_EQ(byName(*listed[i]), byName(*alone)) << i;
    }
    EXPECT_EQ(listed[1]->size(), 300u);
    EXPECT_TRUE(listed[2]->empty());
    EXPECT_FALSE(listed[3]) << "a folder that cannot be opened has no listing";
    EXPECT_FALSE(DirectoryHandle::entriesOfEach(std::vector<const DirectoryHandle*>{nullptr}).front());
}

TEST(DirectoryListingTest, OnlyTheChosenEntriesAreDescribedAndAVanishedOneIsLeftOut)
{
    const Folders fx;
    fx.tree.makeFile(QStringLiteral("mixed/gone.bin"), 5);
    const QByteArray gone = QFile::encodeName(fx.tree.path(QStringLiteral("mixed/gone.bin")));
    std::vector<std::string> asked;
    // Files are described; the choice is asked in each folder's listing order on this thread,
    // and the entry removed while it is asked about has vanished by its description.
    const auto listed = DirectoryHandle::entriesOfEach(fx.pointers(), [&](const FileEntry& entry) {
        asked.push_back(entry.nativeName.toStdString());
        if (entry.nativeName == "gone.bin")
            EXPECT_EQ(::unlink(gone.constData()), 0);
        return entry.isRegularFile();
    });
    const auto typed = fx.handles[0].typedEntries();
    const auto full = fx.handles[0].entries();
    ASSERT_TRUE(listed[0] && typed && full);
    const std::vector<std::string> many = namesOf(*fx.handles[1].typedEntries());
    std::vector<std::string> mixed = namesOf(*typed);
    mixed.push_back("gone.bin");
    ASSERT_EQ(asked.size(), mixed.size() + many.size());
    EXPECT_EQ(std::vector<std::string>(asked.begin() + std::ptrdiff_t(mixed.size()), asked.end()), many);
    std::vector<std::string> askedInMixed(asked.begin(), asked.begin() + std::ptrdiff_t(mixed.size()));
    std::sort(askedInMixed.begin(), askedInMixed.end());
    std::sort(mixed.begin(), mixed.end());
    EXPECT_EQ(askedInMixed, mixed);

    const auto seen = byName(*listed[0]);
    const auto described = byName(*full);
    EXPECT_EQ(seen.count("gone.bin"), 0u);
    EXPECT_EQ(seen.size(), described.size());
    for (const char* file : {"plain.bin", "twin.bin", ".hidden"})
        EXPECT_EQ(seen.at(file), described.at(file)) << file;
    EXPECT_EQ(described.at("plain.bin").links, 2u);
    // The others as the listing typed them: nothing read.
    for (const char* other : {"sub", "link"}) {
        EXPECT_EQ(seen.at(other).type, described.at(other).type) << other;
        EXPECT_EQ(seen.at(other).size, 0) << other;
        EXPECT_EQ(seen.at(other).inode, 0u) << other;
    }
    EXPECT_EQ(byName(*listed[1]), byName(*fx.handles[1].entries()));
}

} // namespace
