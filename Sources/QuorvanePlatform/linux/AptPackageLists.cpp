#include "AptPackageLists.h"

#include "Lz4Frame.h"
#include "RegularFile.h"

#include <QDir>

namespace zelvix::platform::AptPackageLists {
namespace {

// The largest index read (Debian's main index is about 50 MB unpacked).
constexpr qsizetype kMaxIndexBytes = qsizetype(512) * 1024 * 1024;

bool isSignedRelease(const QDir& folder, const QString& name)
{
    if (name.endsWith(QLatin1String("_InRelease"))) {
        const std::optional<QByteArray> head = RegularFile::readWhole(folder.filePath(name), kMaxIndexBytes);
        return head && head->startsWith("-----BEGIN PGP SIGNED MESSAGE-----");
    }
    return QFileInfo(folder.filePath(name + QStringLiteral(".gpg"))).isFile();
}

} // namespace

QSet<QByteArray> offeringsOf(const QByteArray& packagesText)
{
    QSet<QByteArray> offerings;
    qsizetype start = 0;
    while (start < packagesText.size()) {
        qsizetype end = packagesText.indexOf('\n', start);
        if (end < 0)
            end = packagesText.size();
        const QByteArrayView line = QByteArrayView(packagesText).sliced(start, end - start);
        start = end + 1;
        if (line.startsWith("Package:")) {
            const QByteArrayView name = line.sliced(8).trimmed();
            if (!name.isEmpty())
                offerings.insert(name.toByteArray());
        }
    }
    return offerings;
}

QSet<QByteArray> signedOfferings(const QString& listsFolder)
{
    const QDir folder(listsFolder);
    const QStringList names = folder.entryList(QDir::Files, QDir::Name);
    QStringList sources;
    for (const QString& name : names) {
        for (const QLatin1String suffix : {QLatin1String("_InRelease"), QLatin1String("_Release")}) {
            if (name.endsWith(suffix) && isSignedRelease(folder, name))
                sources.append(name.chopped(suffix.size()) + QLatin1Char('_'));
        }
    }
    QSet<QByteArray> offerings;
    for (const QString& name : names) {
        const bool plain = name.endsWith(QLatin1String("_Packages"));
        const bool lz4 = name.endsWith(QLatin1String("_Packages.lz4"));
        if ((!plain && !lz4) || std::none_of(sources.cbegin(), sources.cend(), [&](const QString& source) {
                return name.startsWith(source);
            }))
            continue;
        std::optional<QByteArray> text = RegularFile::readWhole(folder.filePath(name), kMaxIndexBytes);
        if (text && lz4)
            text = Lz4Frame::isFrame(*text) ? Lz4Frame::decode(*text, kMaxIndexBytes) : std::nullopt;
        if (text)
            offerings.unite(offeringsOf(*text));
    }
    return offerings;
}

} // namespace zelvix::platform::AptPackageLists
