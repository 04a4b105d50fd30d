#include "AuditReportHost.h"

#include "MachineArchitecture.h"

#include <QFile>

#include <unistd.h>

namespace zelvix {

namespace {

// Both files are a few lines long; anything past this is no such file.
constexpr qint64 kMaxFileBytes = 64 * 1024;

QByteArray readSmallFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(kMaxFileBytes);
}

QString unquoted(QByteArray value)
{
    value = value.trimmed();
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front()) {
        const char quote = value.front();
        value = value.mid(1, value.size() - 2);
        if (quote == '"') {
            QByteArray plain;
            for (qsizetype i = 0; i < value.size(); ++i) {
                if (value[i] == '\\' && i + 1 < value.size())
                    ++i;
                plain.append(value[i]);
            }
            value = plain;
        }
    }
    return QString::fromUtf8(value);
}

QString hostName()
{
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return QString::fromUtf8(name);
}

} // namespace

QString AuditReportHostFiles::shellVariable(const QByteArray& contents, const QByteArray& key)
{
    const QByteArray prefix = key + '=';
    for (const QByteArray& line : contents.split('\n')) {
        const QByteArray trimmed = line.trimmed();
        if (trimmed.startsWith(prefix))
            return unquoted(trimmed.mid(prefix.size()));
    }
    return {};
}

AuditReportHost AuditReportHost::system(const platform::HostPaths& paths)
{
    AuditReportHost host;
    host.now = [] { return QDateTime::currentDateTime(); };
    host.computerName = [paths] {
        const QString pretty = AuditReportHostFiles::shellVariable(
            readSmallFile(paths.map(QStringLiteral("/etc/machine-info"))), "PRETTY_HOSTNAME");
        return pretty.trimmed().isEmpty() ? hostName() : pretty;
    };
    host.systemVersion = [paths] {
        return AuditReportHostFiles::shellVariable(
            readSmallFile(paths.map(QStringLiteral("/etc/os-release"))), "PRETTY_NAME");
    };
    host.architecture = [] { return platform::MachineArchitecture::name(); };
    return host;
}

} // namespace zelvix
