// A library as an attacker would load into the application. Before the program runs, it
// renames its own LD_PRELOAD entry in the process's initial environment block, which is
// what /proc/<pid>/environ shows, so a look at the start environment no longer finds it.
#include <cstring>

extern char** environ;

__attribute__((constructor)) static void hideFromTheStartEnvironment()
{
    for (char** entry = environ; *entry; ++entry)
        if (std::strncmp(*entry, "LD_PRELOAD=", 11) == 0)
            std::memcpy(*entry, "XX", 2);
}
