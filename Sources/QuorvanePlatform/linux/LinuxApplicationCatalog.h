#pragma once

#include "HostPaths.h"
#include "LinuxApplication.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zelvix::platform {

class ToolRunner;

/// The applications installed on this Linux system, read from their own files: desktop
/// entries (the user's, the system's, snaps'), AppImages in the user's folders, and Flatpaks
/// of the user and of the system (their deploy folders and exported entries). System entries
/// get their package through one `dpkg -S` call. Nothing found is ever run. Blocking; any
/// thread; keeps no state between calls.
class LinuxApplicationCatalog
{
public:
    struct Tools
    {
        ToolRunner* runner = nullptr;
        /// The package tool; queried only when a system entry exists.
        QString dpkg = QStringLiteral("/usr/bin/dpkg");
    };

    LinuxApplicationCatalog(HostPaths paths, QString localeName, Tools tools);

    /// The desktop entry folders read, logical, in precedence order.
    static QStringList entryFolders(const HostPaths& paths);
    /// The user's folders searched for AppImages, relative to the home folder.
    static const QStringList& appImageFolders();

    /// Every application found, entries left out of launchers included (see `noDisplay`);
    /// one record per desktop id, Flatpak id and AppImage file.
    std::vector<LinuxApplication> applications() const;

    /// True when the file starts with an ELF header and carries the AppImage magic
    /// ("AI" and type 1 or 2) at offset 8. The file is only read.
    static bool isAppImage(const QString& path);
    /// An AppImage's name and version from its file name: "Foo-1.2.3-x86_64.AppImage" gives
    /// "Foo" and "1.2.3"; the version is empty when the name carries none.
    static std::pair<QString, QString> appImageNameAndVersion(const QString& fileName);

private:
    QString logical(const QString& mapped) const;
    QString resolveProgram(const QString& command) const;
    void addEntries(std::vector<LinuxApplication>& into) const;
    void addAppImages(std::vector<LinuxApplication>& into) const;
    void addPackages(std::vector<LinuxApplication>& apps) const;

    HostPaths m_paths;
    QString m_localeName;
    Tools m_tools;
};

} // namespace zelvix::platform
