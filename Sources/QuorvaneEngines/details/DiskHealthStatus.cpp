#include "details/DiskHealthStatus.h"

#include "AuditReportHost.h"
#include "PropertyList.h"
#include "SmartStatusReader.h"
#include "texts/Text.h"
#include "ToolRunner.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zelvix::DiskHealthStatus {
namespace {

/// Undoes the octal escapes of the mount table ("\040" for a blank) and the hexadecimal
/// ones of udev's link names ("\x20").
QString unescape(const QByteArray& text)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 3 < text.size()) {
            const bool hex = text[i + 1] == 'x';
            bool ok = false;
            const int value = text.mid(i + (hex ? 2 : 1), hex ? 2 : 3).toInt(&ok, hex ? 16 : 8);
            if (ok && value < 256) {
                out.append(char(value));
                i += 3;
                continue;
            }
        }
        out.append(text[i]);
    }
    return QString::fromUtf8(out);
}

/// The source device of the mount at "/", from a mountinfo table.
QString rootDevice(const QString& mountInfo)
{
    QFile file(mountInfo);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString device;
    // Fields: id, parent, major:minor, root, mount point, options, optional fields, "-",
    // type, source, super options. The last mount at "/" is the one in effect.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() < 10 || fields[4] != "/")
            continue;
        const qsizetype separator = fields.indexOf("-");
        if (separator < 0 || separator + 2 >= fields.size())
            continue;
        device = unescape(fields[separator + 2]);
    }
    return device;
}

} // namespace

std::optional<QString> parseSMARTStatus(const QByteArray& toolOutput)
{
    const auto dictionary = platform::PropertyList::parseDictionary(toolOutput);
    if (!dictionary)
        return std::nullopt;
    return dictionary->string(QStringLiteral("SMARTStatus"));
}

namespace {

platform::ToolResult runDiskTool(platform::ToolRunner& runner)
{
    platform::ToolRequest request;
    request.executable = QString::fromLatin1(diskTool);
    request.arguments = {QStringLiteral("info"), QStringLiteral("-plist"), QStringLiteral("/")};
    return runner.run(request);
}

} // namespace

std::optional<QString> readSMARTStatus(platform::ToolRunner& runner)
{
    const platform::ToolResult result = runDiskTool(runner);
    if (!result.launched)
        return std::nullopt;
    return parseSMARTStatus(result.standardOutput);
}

std::optional<QString> startupDiskStatus(platform::ToolRunner& runner, platform::SmartStatusReader& reader)
{
    const platform::ToolResult result = runDiskTool(runner);
    if (!result.launched)
        return reader.status(QStringLiteral("/"));
    return parseSMARTStatus(result.standardOutput);
}

QString systemName(const QString& osRelease)
{
    QFile file(osRelease);
    // The file is a few hundred bytes; a larger one is not the system's description.
    if (file.open(QIODevice::ReadOnly) && file.size() <= 64 * 1024) {
        const QByteArray contents = file.read(64 * 1024);
        for (const char* key : {"NAME", "PRETTY_NAME"}) {
            const QString name = AuditReportHostFiles::shellVariable(contents, key).trimmed();
            if (!name.isEmpty())
                return name;
        }
    }
    return t("notAvailableOnThisSystem"_key);
}

QString rootVolumeName(const QString& mountInfo, const QString& byLabel, const QString& osRelease)
{
    const QString device = rootDevice(mountInfo);
    // Without a mount table the disk is named after the system it holds.
    if (device.isEmpty())
        return systemName(osRelease);
    // A disk without a label is named as the system names it ("vda", "overlay"), never by a
    // name this machine does not have.
    const QString ownName = QFileInfo(device).fileName();
    if (!device.startsWith(QLatin1Char('/')))
        return device;
    const QString target = QFileInfo(device).canonicalFilePath();
    if (target.isEmpty())
        return ownName;
    const QDir labels(byLabel);
    for (const QFileInfo& link :
         labels.entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot, QDir::Name)) {
        if (link.canonicalFilePath() == target)
            return unescape(QFile::encodeName(link.fileName()));
    }
    return ownName;
}

} // namespace zelvix::DiskHealthStatus
