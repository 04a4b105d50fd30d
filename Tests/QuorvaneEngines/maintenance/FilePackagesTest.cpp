#include "maintenance/FilePackages.h"

#include <gtest/gtest.h>

namespace {

using namespace zelvix;

// The file manager's reading of a name: the text after the last dot, unless the dot leads or
// ends the name.
TEST(FilePackagesTest, PathExtensionsAsTheFileManagerReadsThem)
{
    struct Case
    {
        const char* name;
        const char* extension;
        const char* withoutExtension;
    };
    const Case cases[] = {
        {"com.example.Editor.plist", "plist", "com.example.Editor"},
        {"Editor.savedState", "savedState", "Editor"},
        {"com.example.Editor.agent", "agent", "com.example.Editor"},
        {"archive.tar.gz", "gz", "archive.tar"},
        {"Foo.App", "App", "Foo"},
        {"name.", "", "name."},
        {".hidden", "", ".hidden"},
        {"README", "", "README"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name);
        EXPECT_EQ(FilePackages::pathExtension(name), QString::fromUtf8(c.extension));
        EXPECT_EQ(FilePackages::deletingPathExtension(name), QString::fromUtf8(c.withoutExtension));
    }
}

} // namespace
