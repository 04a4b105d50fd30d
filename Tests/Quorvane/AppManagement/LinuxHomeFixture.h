#pragma once

#include "UninstallerFixture.h"
#include "ToolRunner.h"
#include "linux/LinuxApplicationCatalog.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace zelvix::test {

/// A Linux desktop's home and system root on top of the uninstaller fixture: desktop
/// entries, AppImages, Flatpak installations, a package database, and stand-ins for the
/// package and Flatpak tools that write down how they were called.
class LinuxHomeFixture : public UninstallerFixture
{
public:
    LinuxHomeFixture()
    {
        script(dpkgTool(), "#!/bin/sh\n"
                           "printf '%s\\n' \"$*\" >> \"$0.calls\"\n"
                           "shift\n"
                           "status=0\n"
                           "for p in \"$@\"; do\n"
                           "  case \"$p\" in\n"
                           "    /usr/share/applications/bar.desktop) echo \"bar-pkg:amd64: $p\" ;;\n"
                           "    *) echo \"dpkg-query: no path found matching pattern $p\" >&2; status=1 ;;\n"
                           "  esac\n"
                           "done\n"
                           "exit $status\n");
        // Removes the Flatpak's folder as the real tool would, only when called as expected.
        script(flatpakTool(), "#!/bin/sh\n"
                              "printf '%s\\n' \"$*\" >> \"$0.calls\"\n"
                              "[ \"$1 $2 $3\" = 'uninstall --user --noninteractive' ] || exit 2\n"
                              "rm -rf '" + home(QStringLiteral(".local/share/flatpak/app/")).toUtf8() +
                                  "'\"$4\"\n");
    }

    QString dpkgTool() const { return path(QStringLiteral("tools/dpkg")); }
    QString flatpakTool() const { return path(QStringLiteral("tools/flatpak")); }
    /// Each call of a stand-in tool, its arguments joined by spaces.
    QStringList calls(const QString& tool) const
    {
        QFile file(tool + QStringLiteral(".calls"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString text(const QString& full, const QByteArray& content) const
    {
        QDir().mkpath(QFileInfo(full).absolutePath());
        QFile out(full);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << full.toStdString();
        out.write(content);
        return full;
    }
    void script(const QString& full, const QByteArray& content) const
    {
        text(full, content);
        QFile::setPermissions(full, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    /// "[Desktop Entry]" with Type=Application and the given lines.
    static QByteArray entry(const QByteArray& lines) { return "[Desktop Entry]\nType=Application\n" + lines; }
    QString userEntry(const QString& id, const QByteArray& lines) const
    {
        return text(home(QStringLiteral(".local/share/applications/%1.desktop").arg(id)), entry(lines));
    }
    QString systemEntry(const QString& id, const QByteArray& lines) const
    {
        return text(system(QStringLiteral("usr/share/applications/%1.desktop").arg(id)), entry(lines));
    }

    /// An ELF header with the AppImage magic of `type` at offset 8, then some bytes.
    QString appImage(const QString& full, char type = 2, qsizetype bytes = 64) const
    {
        QByteArray content("\x7f" "ELF\x02\x01\x01\x00" "AI", 10);
        content.append(type);
        content.append(QByteArray(bytes - content.size(), '\0'));
        script(full, content);
        return full;
    }

    /// A Flatpak in `root` ("~/.local/share/flatpak"): its active deploy's metadata, an
    /// AppStream file with `version` and its exported entry.
    void flatpak(const QString& root, const QString& id, const QByteArray& name, const QByteArray& version) const
    {
        const QString deploy = root + QStringLiteral("/app/%1/x86_64/stable/abc123").arg(id);
        text(deploy + QStringLiteral("/metadata"),
             "[Application]\nname=" + id.toUtf8() + "\nruntime=org.example.Platform/x86_64/1\ncommand=run\n");
        text(deploy + QStringLiteral("/files/share/metainfo/%1.metainfo.xml").arg(id),
             "<?xml version=\"1.0\"?>\n<component><id>" + id.toUtf8() + "</id><releases><release version=\"" +
                 version + "\" date=\"2026-01-01\"/><release version=\"0.1\"/></releases></component>\n");
        file(deploy + QStringLiteral("/files/bin/run"), 500);
        const QString app = root + QStringLiteral("/app/") + id;
        EXPECT_TRUE(QFile::link(QStringLiteral("x86_64/stable"), app + QStringLiteral("/current")));
        EXPECT_TRUE(QFile::link(QStringLiteral("abc123"), app + QStringLiteral("/x86_64/stable/active")));
        text(root + QStringLiteral("/exports/share/applications/%1.desktop").arg(id),
             entry("Name=" + name + "\nExec=/usr/bin/flatpak run " + id.toUtf8() + "\nIcon=" + id.toUtf8() + "\n"));
    }

    platform::LinuxApplicationCatalog catalog() const
    {
        return platform::LinuxApplicationCatalog(
            platform::HostPaths(path(QStringLiteral("system")), path(QStringLiteral("home"))), QStringLiteral("en_US"),
            {&platform::ToolRunner::system(), dpkgTool()});
    }

    AppUninstallerEnvironment linuxEnvironment()
    {
        AppUninstallerEnvironment env = environment();
        env.linuxApplications = [this] { return catalog().applications(); };
        env.runner = &platform::ToolRunner::system();
        env.flatpakTool = flatpakTool();
        return env;
    }

    /// Every item under the home with its size (a folder's as 0), the Trash left out: the
    /// byte listing a user would compare before and after.
    QMap<QString, qint64> homeListing() const
    {
        QMap<QString, qint64> listing;
        const QString root = home(QString());
        QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString full = it.next();
            const QString relative = full.mid(root.size());
            if (relative.startsWith(QLatin1String(".local/share/Trash")))
                continue;
            struct stat st
            {
            };
            ::lstat(QFile::encodeName(full).constData(), &st);
            listing.insert(relative, S_ISDIR(st.st_mode) ? 0 : qint64(st.st_size));
        }
        return listing;
    }
};

} // namespace zelvix::test
