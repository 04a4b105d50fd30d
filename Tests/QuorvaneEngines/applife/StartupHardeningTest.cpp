#include "applife/StartupHardening.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/prctl.h>
#include <vector>

using namespace zelvix;

namespace {

// The arguments after the pass, as strings; also checks that the list still ends in null.
std::vector<std::string> strip(std::vector<std::string> arguments)
{
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const int argc = StartupHardening::removePluginPathOptions(int(arguments.size()), argv.data());
    EXPECT_EQ(argv[size_t(argc)], nullptr);
    return {argv.begin(), argv.begin() + argc};
}

} // namespace

TEST(StartupHardeningTest, PluginPathOptionsAreRemovedWithTheirFolder)
{
    using Args = std::vector<std::string>;
    const struct
    {
        Args given;
        Args kept;
    } cases[] = {
        {{"Quorvane"}, {"Quorvane"}},
        {{"Quorvane", "-platformpluginpath", "/home/u/p", "--gallery"}, {"Quorvane", "--gallery"}},
        {{"Quorvane", "--platformpluginpath", "/home/u/p"}, {"Quorvane"}},
        {{"Quorvane", "-platformpluginpath=/home/u/p", "-platform", "xcb"}, {"Quorvane", "-platform", "xcb"}},
        {{"Quorvane", "--screenshots", "/tmp/s", "-platformpluginpath"},
         {"Quorvane", "--screenshots", "/tmp/s"}},
        {{"Quorvane", "-platformpluginpath", "/a", "-platformpluginpath", "/b"}, {"Quorvane"}},
        // Only the option itself: a folder named like it, or a longer option, stays.
        {{"Quorvane", "-platformpluginpaths", "platformpluginpath"},
         {"Quorvane", "-platformpluginpaths", "platformpluginpath"}},
        // The program's own name is never taken for an option.
        {{"-platformpluginpath", "/a"}, {"-platformpluginpath", "/a"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strip(c.given), c.kept) << ::testing::PrintToString(c.given);
}

TEST(StartupHardeningTest, TheApplicationStartsNotDumpableAndWithoutForeignCode)
{
    ASSERT_EQ(::prctl(PR_GET_DUMPABLE), 1);
    for (const char* name : StartupHardening::foreignCodeVariables)
        ::setenv(name, "/home/someone/plugins", 1);
    // A user's own setting does not turn the cache or the JIT back on.
    for (const auto& [name, value] : StartupHardening::qmlCodeSettings)
        ::setenv(name, "/home/someone/.cache", 1);
    std::string program = "Quorvane";
    std::string option = "-platformpluginpath";
    std::string folder = "/home/someone/plugins";
    std::vector<char*> argv = {program.data(), option.data(), folder.data(), nullptr};
    int argc = 3;

    StartupHardening::apply(argc, argv.data());
    const int dumpable = ::prctl(PR_GET_DUMPABLE);
    // This test process stays what it was for the tests after it.
    ::prctl(PR_SET_DUMPABLE, 1);

    EXPECT_EQ(dumpable, 0);
    for (const char* name : StartupHardening::foreignCodeVariables)
        EXPECT_EQ(std::getenv(name), nullptr) << name;
    for (const auto& [name, value] : StartupHardening::qmlCodeSettings) {
        EXPECT_STREQ(std::getenv(name), value) << name;
        ::unsetenv(name);
    }
    EXPECT_EQ(argc, 1);
    EXPECT_EQ(argv[1], nullptr);
}
