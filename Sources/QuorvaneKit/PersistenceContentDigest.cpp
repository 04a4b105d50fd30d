#include "PersistenceScanner_p.h"

#include "FileDigest.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace zelvix::persistence {

namespace {

// The largest entry file whose content is read for its digest; a bigger one is named by what
// the entry records of it.
constexpr qint64 kMaxDigestedBytes = 8 * 1024 * 1024;

std::optional<QByteArray> normalisedFile(const platform::HostPaths& paths, const platform::NativePath& path)
{
    const QString mapped = QFile::decodeName(paths.map(path).bytes());
    // Never a FIFO or device, whose read could block the scan.
    if (!QFileInfo(mapped).isFile())
        return std::nullopt;
    QFile file(mapped);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxDigestedBytes)
        return std::nullopt;
    const QByteArray bytes = file.read(kMaxDigestedBytes);
    const std::optional<QString> text = [&]() -> std::optional<QString> {
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString decoded = decoder.decode(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return decoded;
    }();
    if (!text)
        return bytes; // a binary file (a property list): what runs is every byte
    QStringList lines;
    for (const ActiveLine& line : activeLines(*text))
        lines.append(line.text);
    return lines.join(QLatin1Char('\n')).toUtf8();
}

} // namespace

void assignContentDigests(const PersistenceScanner& scanner, QList<PersistenceScanItem>& items)
{
    for (PersistenceScanItem& item : items) {
        if (!item.contentDigest.isEmpty())
            continue;
        QByteArray content;
        const std::optional<platform::NativePath> file =
            item.configurationURL ? platform::NativePath::fromLocalFileUrl(*item.configurationURL) : std::nullopt;
        const bool isFileEntry = file && (item.nativeId ? *item.nativeId == *file : item.id == file->displayText());
        std::optional<QByteArray> read;
        if (isFileEntry)
            read = normalisedFile(scanner.hostPaths(), *file);
        if (read) {
            content = "file\n" + *read;
        } else {
            // A line of a table (its text is in its id), or an entry known by what it names.
            content = "entry\n" + item.identity().toUtf8() + '\n' +
                      item.arguments.join(QLatin1Char('\n')).toUtf8() + '\n' +
                      (item.executableURL ? item.executableURL->toString().toUtf8() : QByteArray());
        }
        item.contentDigest = platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256, content);
    }
}

} // namespace zelvix::persistence
