#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zelvix {

/// The folder a file scan walks: the default folders, or one folder the user chose in the
/// folder bar. Main thread.
class ScanFolderChoice
{
public:
    using Picker = std::function<std::optional<QString>(const QString& prompt)>;

    /// The chosen folder; none for the default folders.
    const std::optional<QString>& folder() const { return m_folder; }
    bool isCustom() const { return m_folder.has_value(); }
    /// The chosen folder's last component; empty for the default folders.
    QString name() const;
    /// Asks `pick` for a folder ("Choose Folder…"); false when the panel was cancelled, which
    /// changes nothing.
    bool choose(const Picker& pick);
    /// Back to the default folders.
    void clear() { m_folder.reset(); }

private:
    std::optional<QString> m_folder;
};

} // namespace zelvix
