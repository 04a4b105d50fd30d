#include "linux/DesktopEntryKeys.h"

#include <gtest/gtest.h>

namespace zelvix::platform {
namespace {

using Text = std::optional<QByteArray>;

// GLib's key-file reader, which the session uses, takes the last of duplicate keys: the
// key read, and the key rewritten, is that one.
TEST(DesktopEntryKeys, ReadsAndRewritesTheKeyTheSessionReads)
{
    const struct
    {
        const char* name;
        QByteArray content;
        Text value;
        Text setTrue;
    } cases[] = {
        {"absent", "[Desktop Entry]\nName=A\n", {}, "[Desktop Entry]\nHidden=true\nName=A\n"},
        {"own key", "[Desktop Entry]\nName=A\nHidden=false\nX=1\n", "false", "[Desktop Entry]\nName=A\nHidden=true\nX=1\n"},
        {"duplicates", "[Desktop Entry]\nHidden=true\nName=A\nHidden = false\n", "false",
         "[Desktop Entry]\nHidden=true\nName=A\nHidden=true\n"},
        {"crlf and other groups", "# c\r\n[Desktop Entry]\r\nName=A\r\n[Desktop Action q]\r\nHidden=false\r\n", {},
         "# c\r\n[Desktop Entry]\r\nHidden=true\r\nName=A\r\n[Desktop Action q]\r\nHidden=false\r\n"},
        {"header without break", "[Desktop Entry]", {}, "[Desktop Entry]\nHidden=true"},
        {"comment is no key", "[Desktop Entry]\n#Hidden=false\n", {}, "[Desktop Entry]\nHidden=true\n#Hidden=false\n"},
        {"no group", "[Other]\nHidden=false\n", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DesktopEntryKeys::value(c.content, "Hidden"), c.value);
        const Text set = DesktopEntryKeys::withValue(c.content, "Hidden", "true");
        EXPECT_EQ(set, c.setTrue);
        if (set)
            EXPECT_EQ(DesktopEntryKeys::value(*set, "Hidden"), QByteArrayLiteral("true"));
    }
    EXPECT_EQ(DesktopEntryKeys::withoutValue("[Desktop Entry]\nHidden=true\nName=A\nHidden=true", "Hidden", "true"),
              QByteArrayLiteral("[Desktop Entry]\nName=A"));
    EXPECT_EQ(DesktopEntryKeys::withoutValue("[Desktop Entry]\nHidden=false\n", "Hidden", "true"), Text());
}

} // namespace
} // namespace zelvix::platform
