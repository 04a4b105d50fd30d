#pragma once

#include <QString>
#include <QStringList>

namespace zelvix::platform {

/// The macOS previewer as a tool: "/usr/bin/qlmanage" "-p" path, started detached (nothing
/// read, no zombie). Kept for the macOS build; on Linux `FileRevealer` previews over the
/// session bus, and the tool, absent here, fails to start.
class QuickLookTool
{
public:
    static constexpr const char* kPath = "/usr/bin/qlmanage";

    explicit QuickLookTool(QString toolPath = QString::fromLatin1(kPath)) : m_toolPath(std::move(toolPath)) {}

    /// The tool's arguments for previewing `path`.
    static QStringList arguments(const QString& path) { return {QStringLiteral("-p"), path}; }

    /// Starts the preview; false when the tool could not be started.
    bool preview(const QString& path) const;

private:
    QString m_toolPath;
};

} // namespace zelvix::platform
