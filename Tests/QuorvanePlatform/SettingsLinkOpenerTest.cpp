/*
 * Checks how a settings link becomes a program and its arguments, and when any settings program
 * counts as available. Both `launchFor` and `isAvailable` get a predicate built from a set of
 * paths, so the results do not hang on what the test machine has installed.
 */
#include "SettingsLinkOpener.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace zelvix::platform;
using namespace zelvix::platform::SettingsLinkOpener;

namespace {

const QString gnome = QStringLiteral("/usr/bin/gnome-control-center");
const QString kde = QStringLiteral("/usr/bin/systemsettings");
const QString pane = QStringLiteral("x-apple.systempreferences:com.apple.preference.security");

ProgramExists installed(QSet<QString> programs)
{
    // The lambda holds its own copy of the set, so it stays usable after this function returns.
    // Only an exact path counts as installed.
    return [programs](const QString& path) { return programs.contains(path); };
}

struct LinkCase
{
    QString link;
    QSet<QString> installed;
    std::optional<Launch> expected;
};

} // namespace

TEST(SettingsLinkOpenerTest, EachLinkOpensTheDesktopsOwnPanel)
{
    // Where both programs are installed, the GNOME one is expected. Its argument follows the part
    // after "?": Privacy_AllFiles gives "privacy", while a bare pane link gives no argument. The
    // systemsettings rows expect none even for Privacy_Camera.
    const LinkCase cases[] = {
        {pane + "?Privacy_Camera", {gnome}, Launch{gnome, {"camera"}}},
        {pane + "?Privacy_Microphone", {gnome}, Launch{gnome, {"microphone"}}},
        {pane + "?Privacy_AllFiles", {gnome}, Launch{gnome, {"privacy"}}},
        {pane + "?Privacy_Automation", {gnome}, Launch{gnome, {"privacy"}}},
        {pane + "?Privacy_ScreenCapture", {gnome, kde}, Launch{gnome, {"privacy"}}},
        {pane, {gnome}, Launch{gnome, {}}},
        {"x-apple.systempreferences:com.apple.preference.general", {gnome}, Launch{gnome, {}}},
        {pane + "?Privacy_Camera", {kde}, Launch{kde, {}}},
        {pane + "?Privacy_AllFiles", {kde}, Launch{kde, {}}},
        // Nothing to open with, or a link that names no settings pane.
        {pane + "?Privacy_Camera", {}, std::nullopt},
        {"https://localhost/?Privacy_Camera", {gnome, kde}, std::nullopt},
        {"file:///usr/bin/gnome-control-center", {gnome}, std::nullopt},
        {"", {gnome}, std::nullopt},
    };
    for (const LinkCase& c : cases) {
        const std::optional<Launch> launch = launchFor(QUrl(c.link), installed(c.installed));
        EXPECT_EQ(launch.has_value(), c.expected.has_value()) << c.link.toStdString();
        // A mismatch in presence is already reported above; this guard keeps either empty optional
        // from being dereferenced.
        if (launch && c.expected) {
            EXPECT_EQ(launch->program, c.expected->program) << c.link.toStdString();
            EXPECT_EQ(launch->arguments, c.expected->arguments) << c.link.toStdString();
        }
    }
}

TEST(SettingsLinkOpenerTest, AvailableOnlyWithASettingsProgram)
{
    EXPECT_TRUE(isAvailable(installed({gnome})));
    EXPECT_TRUE(isAvailable(installed({kde})));
    EXPECT_FALSE(isAvailable(installed({})));
    // Being installed is not enough: xdg-open is no settings program.
    EXPECT_FALSE(isAvailable(installed({QStringLiteral("/usr/bin/xdg-open")})));
}
