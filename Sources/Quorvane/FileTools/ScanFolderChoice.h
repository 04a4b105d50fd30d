#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace zelvix {

/// The folder a file-tool scan walks instead of its usual places: none, or the one the user
/// picked. Main thread.
class ScanFolderChoice
{
public:
    /// Asks for a folder with the prompt; nothing when cancelled.
    using Picker = std::function<std::optional<QString>(const QString& prompt)>;

    const std::optional<QString>& folder() const { return m_folder; }
    bool isChosen() const { return m_folder.has_value(); }
    /// The chosen folder's own name as the screen shows it; empty while none is chosen.
    QString name() const;
    /// Asks through `pick`; true when a folder was chosen (a cancel keeps the earlier choice).
    bool choose(const Picker& pick);
    void clear() { m_folder.reset(); }

private:
    std::optional<QString> m_folder;
};

} // namespace zelvix
