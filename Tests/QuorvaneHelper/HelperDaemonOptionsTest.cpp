#include "HelperDaemonOptions.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;
using Environment = HelperDaemonOptions::Environment;

namespace {

QStringList args(std::initializer_list<const char*> list)
{
    QStringList result{QStringLiteral("com.zelvix.helper")};
    for (const char* a : list)
        result.append(QString::fromUtf8(a));
    return result;
}

} // namespace

TEST(HelperDaemonOptionsTest, TheInstalledDaemonTakesNoArguments)
{
    QString error;
    const auto installed = HelperDaemonOptions::parse(args({}), Environment{false, true, true, true}, &error);
    ASSERT_TRUE(installed.has_value());
    EXPECT_FALSE(installed->isTestMode());
    EXPECT_EQ(installed->root, QStringLiteral("/"));
    EXPECT_TRUE(installed->usePinnedProcessHandles);
    EXPECT_TRUE(HelperDaemonOptions::parse(args({"--version"}), Environment{}, &error)->printVersion);
    EXPECT_FALSE(HelperDaemonOptions::parse(args({"--verbose"}), Environment{}, &error).has_value());
    EXPECT_FALSE(HelperDaemonOptions::parse(args({"--socket"}), Environment{}, &error).has_value());
    EXPECT_FALSE(
        HelperDaemonOptions::parse(args({"--socket", "relative.sock"}), Environment{}, &error).has_value());
}

TEST(HelperDaemonOptionsTest, TestOptionsAreRefusedWhereTheyCouldBeAbused)
{
    QTemporaryDir folder;
    const QByteArray root = folder.path().toUtf8();
    const QStringList testArguments = args({"--socket", "/tmp/x.sock", "--root", root.constData()});
    const struct
    {
        const char* what;
        Environment environment;
        bool accepted;
    } cases[] = {
        {"plain test run", {false, false, false, false}, true},
        {"as root from the build", {false, false, true, false}, true},
        {"set-id or file capabilities", {true, false, false, false}, false},
        {"started by the service manager", {false, true, false, false}, false},
        {"root running the installed daemon", {false, false, true, true}, false},
    };
    for (const auto& c : cases) {
        QString error;
        const auto options = HelperDaemonOptions::parse(testArguments, c.environment, &error);
        EXPECT_EQ(options.has_value(), c.accepted) << c.what << ": " << qPrintable(error);
        if (options) {
            EXPECT_TRUE(options->isTestMode());
            EXPECT_EQ(options->socketPath, QStringLiteral("/tmp/x.sock"));
            EXPECT_EQ(options->root, folder.path());
        }
    }
    // Each test option alone counts, too.
    EXPECT_FALSE(HelperDaemonOptions::parse(args({"--no-peer-pidfd"}), Environment{false, false, true, true},
                                            nullptr));
}

TEST(HelperDaemonOptionsTest, TheTestRootMustBeAPrivateFolder)
{
    QTemporaryDir folder;
    QString error;
    const QByteArray root = folder.path().toUtf8();
    EXPECT_TRUE(HelperDaemonOptions::parse(args({"--root", root.constData()}), Environment{}, &error))
        << qPrintable(error);
    // /tmp itself: anyone could plant stand-in tools there.
    EXPECT_FALSE(HelperDaemonOptions::parse(args({"--root", "/tmp"}), Environment{}, &error));
    QFile::setPermissions(folder.path(), QFile::Permissions(0x7777));
    EXPECT_FALSE(HelperDaemonOptions::parse(args({"--root", root.constData()}), Environment{}, &error));
    EXPECT_FALSE(HelperDaemonOptions::parse(args({"--root", "/nonexistent/root"}), Environment{}, &error));
}

TEST(HelperDaemonOptionsTest, ATimeLimitOfItsOwnIsATestOption)
{
    QString error;
    const auto shortened = HelperDaemonOptions::parse(args({"--request-time-limit", "250"}), Environment{}, &error);
    ASSERT_TRUE(shortened.has_value()) << qPrintable(error);
    EXPECT_EQ(shortened->requestTimeLimit, std::chrono::milliseconds(250));
    EXPECT_TRUE(shortened->isTestMode());
    EXPECT_FALSE(HelperDaemonOptions::parse(args({}), Environment{}, &error)->requestTimeLimit.has_value());
    // So the installed daemon cannot be told to wait for ever for a silent caller.
    EXPECT_FALSE(HelperDaemonOptions::parse(args({"--request-time-limit", "600000"}),
                                            Environment{false, true, true, true}, &error)
                     .has_value());
    for (const char* bad : {"0", "-5", "soon"})
        EXPECT_FALSE(HelperDaemonOptions::parse(args({"--request-time-limit", bad}), Environment{}, &error).has_value())
            << bad;
    EXPECT_FALSE(HelperDaemonOptions::parse(args({"--request-time-limit"}), Environment{}, &error).has_value());
}
