#pragma once

#include "AutostartFolders.h"
#include "LoginItems.h"

namespace zelvix::platform {

/// The login items as the freedesktop autostart folders hold them. A user entry hides a
/// system entry of the same file name; an entry with `Hidden=true` is switched off.
///
/// - list: the shown entries, each with its Name= (else its file name) and its own file;
/// - add: copies a chosen desktop entry into the user folder, or writes "<name>.desktop"
///   that starts the chosen executable;
/// - hide: sets the deciding `Hidden` key of the user's file to true where it stands (every
///   other byte kept), or hides a system entry behind a user copy of it with that key;
/// - show: undoes exactly that.
class XdgAutostartLoginItems final : public LoginItems
{
public:
    explicit XdgAutostartLoginItems(AutostartFolders folders = AutostartFolders::standard());

    std::vector<LoginItemRecord> list() const override;
    std::optional<LoginItemsRefusal> add(const QString& path, const QString& name) override;
    std::optional<LoginItemsRefusal> hide(const QString& name) override;
    std::optional<LoginItemsRefusal> show(const QString& fileName) override;

private:
    AutostartFolders m_folders;
};

} // namespace zelvix::platform
