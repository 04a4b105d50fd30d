#include "DpkgInstalledFiles.h"

#include "AptPackageLists.h"
#include "DpkgPackageDatabase.h"
#include "RegularFile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace zelvix::platform {
namespace {

const QString kStatus = QStringLiteral("/var/lib/dpkg/status");
const QString kDiversions = QStringLiteral("/var/lib/dpkg/diversions");
const QString kInfo = QStringLiteral("/var/lib/dpkg/info");
const QString kLists = QStringLiteral("/var/lib/apt/lists");

// The database's own files are small; a larger one is not read.
constexpr qsizetype kMaxDatabaseFileBytes = qsizetype(256) * 1024 * 1024;

std::optional<QByteArray> readFile(const QString& path)
{
    return RegularFile::readWhole(path, kMaxDatabaseFileBytes);
}

/// A diversion: files of packages other than `by` listed at `from` are installed at `to`
/// (by ":" means the administrator's own, which diverts every package).
struct Diversion
{
    QByteArray to;
    QByteArray by;
};

QHash<QByteArray, Diversion> readDiversions(const QByteArray& text)
{
    QHash<QByteArray, Diversion> diversions;
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i + 2 < lines.size(); i += 3)
        diversions.insert(lines.at(i), {lines.at(i + 1), lines.at(i + 2)});
    return diversions;
}

bool isHexDigest(QByteArrayView digest)
{
    return digest.size() == 32 && std::all_of(digest.begin(), digest.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

struct DpkgInstalledFiles::Index
{
    struct Entry
    {
        qint32 package = 0;
        std::array<char, 32> md5{};
    };
    std::vector<ExaminedFile> examined;
    QStringList packages;
    std::vector<bool> fromSignedSource;
    /// Top-level folders ("bin") that are links to their "/usr" twin.
    QList<QByteArray> mergedFolders;
    /// By the file's name with merged folders spelt under "/usr".
    QHash<QByteArray, Entry> files;

    QByteArray canonical(QByteArrayView path) const
    {
        for (const QByteArray& folder : mergedFolders) {
            if (path.size() > folder.size() + 1 && path[0] == '/' && path.sliced(1).startsWith(folder) &&
                path[folder.size() + 1] == '/')
                return "/usr" + path.toByteArray();
        }
        return path.toByteArray();
    }
};

DpkgInstalledFiles::DpkgInstalledFiles(HostPaths hostPaths) : m_hostPaths(std::move(hostPaths)) {}

DpkgInstalledFiles::~DpkgInstalledFiles() = default;

std::vector<ExaminedFile> DpkgInstalledFiles::stamps() const
{
    std::vector<ExaminedFile> files;
    for (const QString& path : {kStatus, kDiversions, kLists}) {
        const QString host = m_hostPaths.map(path);
        files.push_back({host, FileStamp::of(host)});
    }
    return files;
}

std::shared_ptr<const DpkgInstalledFiles::Index> DpkgInstalledFiles::current() const
{
    QMutexLocker lock(&m_lock);
    if (m_index && std::all_of(m_index->examined.begin(), m_index->examined.end(),
                               [](const ExaminedFile& file) { return file.isUnchanged(); }))
        return m_index;
    // Read under the lock: concurrent first callers wait for one reading, not make several.
    m_index = load();
    return m_index;
}

std::shared_ptr<const DpkgInstalledFiles::Index> DpkgInstalledFiles::load() const
{
    auto index = std::make_shared<Index>();
    index->examined = stamps();
    const std::optional<QByteArray> status = readFile(m_hostPaths.map(kStatus));
    if (!status)
        return index;

    for (const char* folder : {"bin", "sbin", "lib", "lib32", "lib64", "libx32"}) {
        const QFileInfo top(m_hostPaths.map(QStringLiteral("/") + QLatin1String(folder)));
        const QString target = top.isSymLink() ? top.symLinkTarget() : QString();
        if (!target.isEmpty() &&
            QFileInfo(target).canonicalFilePath() ==
                QFileInfo(m_hostPaths.map(QStringLiteral("/usr/") + QLatin1String(folder))).canonicalFilePath())
            index->mergedFolders.append(QByteArray(folder));
    }

    const QSet<QByteArray> offered = AptPackageLists::signedOfferings(m_hostPaths.map(kLists));
    const QHash<QByteArray, Diversion> diversions =
        readDiversions(readFile(m_hostPaths.map(kDiversions)).value_or(QByteArray()));
    const QHash<QString, DpkgPackageDatabase::PackageFacts> installed = DpkgPackageDatabase::parseStatus(*status);

    const auto add = [&](qint32 package, QByteArrayView listedPath, QByteArrayView digest) {
        if (!isHexDigest(digest))
            return;
        QByteArray path = listedPath.toByteArray();
        const auto diverted = diversions.constFind(path);
        if (diverted != diversions.constEnd() && diverted->by != index->packages.at(package).toUtf8())
            path = diverted->to;
        Index::Entry entry;
        entry.package = package;
        std::copy(digest.begin(), digest.end(), entry.md5.begin());
        index->files.insert(index->canonical(path), entry);
    };

    // Each installed package's md5sums file ("<name>.md5sums" or "<name>:<arch>.md5sums").
    QHash<QString, qint32> packageNumbers;
    const QDir info(m_hostPaths.map(kInfo));
    for (const QString& fileName : info.entryList({QStringLiteral("*.md5sums")}, QDir::Files)) {
        const QString name = fileName.chopped(8).section(QLatin1Char(':'), 0, 0);
        const auto facts = installed.constFind(name);
        if (facts == installed.constEnd())
            continue;
        const std::optional<QByteArray> sums = readFile(info.filePath(fileName));
        if (!sums)
            continue;
        qint32 package = packageNumbers.value(name, -1);
        if (package < 0) {
            package = qint32(index->packages.size());
            packageNumbers.insert(name, package);
            index->packages.append(name);
            index->fromSignedSource.push_back(offered.contains(name.toUtf8()));
        }
        // "<md5>  <path without its leading slash>" per line.
        for (const QByteArray& line : sums->split('\n')) {
            if (line.size() > 34 && line.at(32) == ' ' && line.at(33) == ' ')
                add(package, "/" + line.sliced(34), line.first(32));
        }
        for (const auto& [path, digest] : facts->conffiles)
            add(package, path.toUtf8(), digest.toLatin1());
    }
    return index;
}

std::optional<PackagedFile> DpkgInstalledFiles::find(const QString& logicalPath) const
{
    const std::shared_ptr<const Index> index = current();
    const auto found = index->files.constFind(index->canonical(QDir::cleanPath(logicalPath).toUtf8()));
    if (found == index->files.constEnd())
        return std::nullopt;
    PackagedFile file;
    file.package = index->packages.at(found->package);
    file.fromSignedSource = index->fromSignedSource.at(std::size_t(found->package));
    file.md5 = QString::fromLatin1(found->md5.data(), qsizetype(found->md5.size()));
    file.examined = index->examined;
    return file;
}

const InstalledPackageFiles& InstalledPackageFiles::system()
{
    // Never destroyed: a scan on a pool thread may still ask while the process exits.
    static const DpkgInstalledFiles& files = *new DpkgInstalledFiles(HostPaths());
    return files;
}

std::unique_ptr<InstalledPackageFiles> InstalledPackageFiles::forHost(const HostPaths& hostPaths)
{
    return std::make_unique<DpkgInstalledFiles>(hostPaths);
}

} // namespace zelvix::platform
