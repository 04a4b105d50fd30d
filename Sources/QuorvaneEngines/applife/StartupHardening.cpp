/*
 * Prepares the process before Qt starts: it restricts access to the process, cleans and sets
 * environment variables, and strips one Qt option from the argument list in place. The environment
 * is changed without locking, so this has to run while no other thread exists.
 */
#include "applife/StartupHardening.h"

#include <cstdlib>
#include <cstring>
#include <sys/prctl.h>

namespace zelvix::StartupHardening {
namespace {

constexpr const char* pluginPathOption = "platformpluginpath";

// "-platformpluginpath" or "--platformpluginpath", each bare or with "=DIR".
enum class OptionForm { none, bare, withValue };

OptionForm pluginPathOptionForm(const char* argument)
{
    if (argument[0] != '-')
        return OptionForm::none;
    // Skips one dash or two. What follows the name decides: "--platformpluginpath=/x" gives
    // withValue, while "-platformpluginpathx" is another option and gives none.
    const char* name = argument[1] == '-' ? argument + 2 : argument + 1;
    const size_t length = std::strlen(pluginPathOption);
    if (std::strncmp(name, pluginPathOption, length) != 0)
        return OptionForm::none;
    if (name[length] == '\0')
        return OptionForm::bare;
    return name[length] == '=' ? OptionForm::withValue : OptionForm::none;
}

} // namespace

int removePluginPathOptions(int argc, char** argv)
{
    int kept = argc > 0 ? 1 : 0;
    for (int i = kept; i < argc; ++i) {
        switch (pluginPathOptionForm(argv[i])) {
        case OptionForm::bare:
            // If the option comes last, this only moves i past the end and the loop stops.
            ++i; // and the folder that follows it
            break;
        case OptionForm::withValue:
            break;
        case OptionForm::none:
            // kept never runs ahead of i, so only entries already examined are overwritten. {app,
            // -platformpluginpath, /x, -v} becomes {app, -v} and 2 is returned.
            argv[kept++] = argv[i];
            break;
        }
    }
    // Needs the slot at argv[argc], which the argv of main has, since kept equals argc when
    // nothing was removed.
    argv[kept] = nullptr;
    return kept;
}

void apply(int& argc, char** argv)
{
    ::prctl(PR_SET_DUMPABLE, 0, 0, 0, 0);
    for (const char* name : foreignCodeVariables)
        ::unsetenv(name);
    // The final 1 overwrites a value inherited from the environment.
    for (const auto& [name, value] : qmlCodeSettings)
        ::setenv(name, value, 1);
    argc = removePluginPathOptions(argc, argv);
}

} // namespace zelvix::StartupHardening
