/*
 * Copies a folder and a file onto items of the same names and checks that both attempts fail with
 * EEXIST while the old contents stay as they were.
 */
#include "VaultFixture.h"

#include "FileSystemError.h"
#include "ItemTransfer.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace zelvix {
namespace {

using platform::DirectoryHandle;
using test::contentsOf;
using test::thrownBy;

// A copy never writes into, or cleans up, an item that was already at its destination.
TEST(ItemTransferTest, ACopyOntoAnExistingItemFailsAndLeavesItAlone)
{
    test::VaultFixture fixture;
    fixture.write(QStringLiteral("from/tree/a.txt"), "new");
    fixture.write(QStringLiteral("from/file.txt"), "new");
    fixture.write(QStringLiteral("to/tree/keep.txt"), "old");
    fixture.write(QStringLiteral("to/file.txt"), "old");
    // Opened only after the writes above, which create both folders.
    const DirectoryHandle from = DirectoryHandle::open(fixture.file(QStringLiteral("from")));
    const DirectoryHandle to = DirectoryHandle::open(fixture.file(QStringLiteral("to")));

    // A folder and a plain file are both tried, as a folder could otherwise be merged into the
    // existing one instead of being refused.
    for (const QByteArray& name : {QByteArray("tree"), QByteArray("file.txt")}) {
        SCOPED_TRACE(name.constData());
        const auto error =
            thrownBy<platform::FileSystemError>([&] { platform::ItemTransfer::copy(from, name, to, name); });
        ASSERT_TRUE(error);
        EXPECT_EQ(error->errorNumber(), EEXIST);
    }
    EXPECT_EQ(contentsOf(fixture.file(QStringLiteral("to/tree/keep.txt"))), QByteArray("old"));
    // Together with keep.txt this shows that the existing folder was neither filled from the
    // source nor removed when the copy failed.
    EXPECT_FALSE(QFileInfo::exists(fixture.file(QStringLiteral("to/tree/a.txt"))));
    EXPECT_EQ(contentsOf(fixture.file(QStringLiteral("to/file.txt"))), QByteArray("old"));
}

} // namespace
} // namespace zelvix
