/*
 * Checks that neither the AppleScript call nor the elevated shell command carries anything out:
 * each must throw a PrivilegedActionError of one kind with one fixed text. A touch command aimed
 * at a marker file in a temporary folder serves as a second proof, looked at after the calls. The
 * AppleScript half is built on macOS alone.
 */
#include "helperlink/PrivilegedActions.h"
#include "preferences/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using Kind = PrivilegedActionError::Kind;

namespace {

class PrivilegedActionsTest : public ::testing::Test
{
protected:
    void SetUp() override { Settings::shared().setLanguage(AppLanguage::english); }
};

} // namespace

TEST_F(PrivilegedActionsTest, NeitherEntryPointRunsAnythingAsRoot)
{
    // The tests run as root, where a pkexec would ask nobody: were anything run, the marker
    // would appear.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString marker = dir.filePath(QStringLiteral("ran"));
    const QString touch = QStringLiteral("touch '") + marker + QStringLiteral("'");
    // ADD_FAILURE records the failure when the call returns normally. An exception of another type
    // is not caught here and fails the test through the framework.
    const auto expectRefused = [](const auto& call, const QString& what) {
        try {
            call();
            ADD_FAILURE() << qPrintable(what);
        } catch (const PrivilegedActionError& error) {
            EXPECT_EQ(error.kind(), Kind::scriptFailed) << qPrintable(what);
            EXPECT_EQ(error.description(), QStringLiteral("Couldn't build the authorization script."))
                << qPrintable(what);
        }
    };
#if defined(Q_OS_MACOS)
    // The first script would leave the marker if it ran. The second would not, so for it the
    // thrown error is the whole evidence.
    const QString scripts[] = {
        QStringLiteral("do shell script \"") + touch + QStringLiteral("\" with administrator privileges"),
        QStringLiteral("tell application \"Finder\" to empty the trash"),
    };
    for (const QString& script : scripts)
        expectRefused([&] { PrivilegedActions::runAppleScript(script); }, script);
#endif
    for (const QString& command : {touch, QStringLiteral("systemctl disable --now 'com.zelvix.helper.socket'")})
        expectRefused([&] { PrivilegedActions::runElevatedShellCommand(command); }, command);
    EXPECT_FALSE(QFile::exists(marker));
}
