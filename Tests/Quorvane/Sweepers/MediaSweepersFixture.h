/*
 * Sets up a home and a system root in one tree and hands out messenger and sound library sweepers,
 * or the services their screen models take, bound to those paths. The sweepers get plain pointers
 * to the fixture's trash and privileged recorder, so the fixture has to outlive them.
 */
#pragma once

#include "MessengersCacheScreenModel.h"
#include "RefusingTrash.h"
#include "sweepers/MessengersCacheSweeper.h"
#include "RecordingPrivilegedOperations.h"
#include "SoundLibraryScreenModel.h"
#include "sweepers/SoundLibrarySweeper.h"
#include "TreeFixture.h"
#include "linux/FreedesktopTrash.h"

#include <QStringList>

namespace zelvix::test {

/// A home ("home") and a system root ("sys") side by side, the home with a Trash of its own.
struct MediaSweepersFixture
{
    // The order is needed: the trash path comes from the tree, and the refusing trash wraps the
    // real one.
    TreeFixture tree;
    platform::FreedesktopTrash trash{tree.path("home/.local/share/Trash"), [] { return QStringList(); }};
    RefusingTrash refusingTrash{trash};
    RecordingPrivilegedOperations privileged;

    MediaSweepersFixture()
    {
        // Refuses from the start; sounds(true) is what brings this trash into play.
        refusingTrash.refuseAll = true;
        tree.makeDir("home");
        tree.makeDir("sys");
    }

    QString home(const QString& relative = {}) const
    {
        return relative.isEmpty() ? tree.path("home") : tree.path("home/" + relative);
    }
    // The argument has to begin with a slash, as it is appended directly.
    QString sys(const QString& logical) const { return tree.path("sys") + logical; }
    platform::HostPaths paths() const { return platform::HostPaths(tree.path("sys"), home()); }
    /// Names of what the home Trash holds.
    QStringList trashed() const
    {
        return QDir(home(".local/share/Trash/files"))
            .entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden | QDir::System);
    }

    MessengersCacheSweeper messengers(platform::TrashService* trashService = nullptr) const
    {
        MessengersCacheSweeper::Environment env;
        env.paths = paths();
        // The method is const but the environment takes a mutable pointer, hence the cast.
        env.trash = trashService ? trashService : const_cast<platform::FreedesktopTrash*>(&trash);
        return MessengersCacheSweeper(env);
    }

    /// The tabs' state over this fixture; the messenger tab counts its poofs in `poofs`.
    MessengersCacheScreenModel::Services messengerServices()
    {
        // The callback captures this fixture, so it must not run after the fixture is gone.
        return {std::make_shared<const MessengersCacheSweeper>(messengers()), [this] { ++poofs; }};
    }
    SoundLibraryScreenModel::Services soundServices(bool trashRefuses = false)
    {
        return {std::make_shared<const SoundLibrarySweeper>(sounds(trashRefuses))};
    }
    int poofs = 0;

    SoundLibrarySweeper sounds(bool trashRefuses = false)
    {
        SoundLibrarySweeper::Environment env;
        env.paths = paths();
        env.trash = trashRefuses ? static_cast<platform::TrashService*>(&refusingTrash) : &trash;
        env.privileged = &privileged;
        return SoundLibrarySweeper(env);
    }
};

} // namespace zelvix::test
