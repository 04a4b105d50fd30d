#include "SharedLibraryPlaces.h"
#include "TemporaryPlaces.h"

#include <gtest/gtest.h>

namespace zelvix {
namespace {

TEST(TemporaryPlacesTest, TheStandardPlacesAndAListOfTheCallersOwn)
{
    const struct
    {
        const char* path;
        bool temporary;
    } cases[] = {
        {"/tmp/x", true},
        {"/TMP/upper", true},
        {"/tmpfiles/tool", true}, // the start of the path, as text
        {"/var/tmp/x", true},
        {"/private/tmp/x", true},
        {"/private/var/tmp/x", true},
        {"/dev/shm/.agent", true},
        {"/dev/shm", true},
        {"/private/var/folders/ab/cd/T/run", true},
        {"/var/folders/ab/cd/T/run", true},
        {"/private/var/folders/ab/cd/C/cache", false},
        {"/home/u/tmp/tool", false},
        {"/srv/build/tmp/x", false},
        {"/dev/sda", false},
        {"/tmp/../usr/bin/x", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemporaryPlaces::standard().contains(QString::fromLatin1(c.path)), c.temporary) << c.path;

    const TemporaryPlaces own({QStringLiteral("/work/scratch/tmp")});
    EXPECT_TRUE(own.contains(QStringLiteral("/work/scratch/tmp/evil")));
    EXPECT_FALSE(own.contains(QStringLiteral("/tmp/evil")));
    EXPECT_FALSE(own.contains(QStringLiteral("/work/scratch/build/x.so")));
    EXPECT_FALSE(TemporaryPlaces({}).contains(QStringLiteral("/tmp/x")));
}

TEST(SharedLibraryNamesTest, TheLoadersOwnFilesAreNoLibraries)
{
    for (const char* library : {"/usr/lib/x86_64-linux-gnu/libc.so.6", "/opt/x/libfoo.so", "libQt6Core.so.6.4.2",
                                "/tmp/x.so"})
        EXPECT_TRUE(SharedLibraryPlaces::isSharedLibraryName(QString::fromLatin1(library))) << library;
    for (const char* other : {"/etc/ld.so.cache", "/etc/ld.so.conf", "/etc/ld.so.preload", "notes.so.txt"})
        EXPECT_FALSE(SharedLibraryPlaces::isSharedLibraryName(QString::fromLatin1(other))) << other;
}

} // namespace
} // namespace zelvix
