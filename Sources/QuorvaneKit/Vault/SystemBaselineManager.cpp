#include "SystemBaselineManager.h"

#include "FileDigest.h"
#include "FileSystemError.h"
#include "GuardJson.h"
#include "GuardPhrase.h"
#include "GuardModelDecodingError.h"
#include "QuarantineManager.h"
#include "RegularFile.h"
#include "WorkThreadPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QSaveFile>
#include <QSysInfo>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <sys/utsname.h>

namespace zelvix {
namespace {

const QString baselineRelativePath = QStringLiteral("Zelvix/Guard/guard_baseline.json");
// The baseline of a whole machine is well under this; a larger file is no baseline of ours.
constexpr qint64 maxBaselineBytes = 256LL * 1024 * 1024;

std::optional<QUrl> targetOf(const PersistenceScanItem& item)
{
    return item.executableURL ? item.executableURL : item.configurationURL;
}

QString operatingSystemVersion()
{
    QFile release(QStringLiteral("/etc/os-release"));
    if (release.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : release.readAll().split('\n')) {
            if (!line.startsWith("PRETTY_NAME="))
                continue;
            QByteArray value = line.mid(qsizetype(sizeof("PRETTY_NAME=") - 1)).trimmed();
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front())
                value = value.mid(1, value.size() - 2);
            if (!value.isEmpty())
                return QString::fromUtf8(value);
        }
    }
    struct utsname name
    {
    };
    if (::uname(&name) == 0)
        return QString::fromUtf8(name.sysname) + QLatin1Char(' ') + QString::fromUtf8(name.release);
    return {};
}

/// The entries by identity (the id, by its bytes), the last of a repeated one standing for it,
/// in the order they first appear.
struct ItemIndex
{
    explicit ItemIndex(const QList<PersistenceScanItem>& items)
    {
        for (const PersistenceScanItem& item : items) {
            const QString key = item.identity();
            if (!byId.contains(key))
                order.append(key);
            byId.insert(key, item);
        }
    }
    QStringList order;
    QHash<QString, PersistenceScanItem> byId;
};

// By code point: UTF-16 order would put characters beyond U+FFFF before U+E000..U+FFFF.
template <class T, class Name> void sortByName(QList<T>& list, Name name)
{
    std::stable_sort(list.begin(), list.end(),
                     [&](const T& a, const T& b) { return name(a).toUcs4() < name(b).toUcs4(); });
}

// By bytes: two programs whose names differ only where one is not UTF-8 are two programs.
std::optional<platform::NativePath> executablePath(const PersistenceScanItem& item)
{
    if (!item.executableURL)
        return std::nullopt;
    return platform::NativePath::fromLocalFileUrl(*item.executableURL);
}

} // namespace

SystemBaselineManager& SystemBaselineManager::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static SystemBaselineManager& manager = *new SystemBaselineManager(QuarantineManager::defaultDataFolder());
    return manager;
}

SystemBaselineManager::SystemBaselineManager(QString dataFolder, platform::HostPaths hostPaths,
                                             CodeSignValidator& validator)
    : m_dataFolder(QDir::cleanPath(dataFolder)), m_hostPaths(std::move(hostPaths)), m_validator(validator)
{
    if (!m_dataFolder.startsWith(QLatin1Char('/')))
        return;
    try {
        platform::RegularFile file = platform::RegularFile::open(baselineFilePath());
        m_cachedSnapshot = SystemBaselineSnapshot::fromFile(file.readUpTo(maxBaselineBytes));
    } catch (const platform::FileSystemError&) {
    } catch (const GuardModelDecodingError&) {
    }
}

QString SystemBaselineManager::baselineFilePath() const
{
    return m_dataFolder + QLatin1Char('/') + baselineRelativePath;
}

std::optional<SystemBaselineSnapshot> SystemBaselineManager::getActiveBaseline() const
{
    QMutexLocker locker(&m_lock);
    return m_cachedSnapshot;
}

SystemBaselineManager::FileFacts SystemBaselineManager::examine(const PersistenceScanItem& item) const
{
    FileFacts facts;
    const std::optional<QUrl> target = targetOf(item);
    if (!target)
        return facts;
    const std::optional<platform::NativePath> path = platform::NativePath::fromLocalFileUrl(*target);
    if (!path)
        return facts;
    const platform::NativePath hostPath = m_hostPaths.map(*path);
    struct stat st
    {
    };
    if (::stat(hostPath.data(), &st) != 0)
        return facts;
    try {
        facts.digest = platform::FileDigest::ofFile(platform::FileDigest::Algorithm::sha256, hostPath);
    } catch (const platform::FileSystemError&) {
    }
    const std::optional<QString> text = path->exactText();
    facts.status = m_validator.validate(text ? QUrl::fromLocalFile(*text) : path->toLocalFileUrl()).status;
    return facts;
}

SystemBaselineSnapshot SystemBaselineManager::createBaselineSnapshot(const QList<PersistenceScanItem>& items)
{
    QMutexLocker locker(&m_lock);
    SystemBaselineSnapshot snapshot;
    for (const PersistenceScanItem& item : items) {
        const FileFacts facts = examine(item);
        if (facts.digest)
            snapshot.fileHashes.insert(item.identity(), *facts.digest);
        if (facts.status)
            snapshot.codeSigningStatuses.insert(item.identity(), *facts.status);
    }
    snapshot.id = QUuid::createUuid();
    snapshot.createdAt = QDateTime::currentDateTimeUtc();
    snapshot.hostName = QSysInfo::machineHostName();
    snapshot.osVersion = operatingSystemVersion();
    snapshot.items = items;
    const QByteArray contents = snapshot.fileContents();

    // Without a data folder there is no place for a baseline (never one below "/").
    if (!m_dataFolder.startsWith(QLatin1Char('/')))
        throw platform::FileSystemError(ENOENT, m_dataFolder);
    const QString path = baselineFilePath();
    const QString folder = QFileInfo(path).path();
    if (!QDir().mkpath(folder))
        throw platform::FileSystemError(errno ? errno : EACCES, folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit())
        throw platform::FileSystemError(errno ? errno : EIO, path);
    m_cachedSnapshot = snapshot;
    return snapshot;
}

QFuture<SystemBaselineSnapshot>
SystemBaselineManager::createBaselineSnapshotAsync(const QList<PersistenceScanItem>& items)
{
    return QtConcurrent::run(&platform::workThreadPool(),
                             [this, items] { return createBaselineSnapshot(items); });
}

void SystemBaselineManager::clearBaselineSnapshot()
{
    QMutexLocker locker(&m_lock);
    const QByteArray path = QFile::encodeName(baselineFilePath());
    const bool hasPlace = m_dataFolder.startsWith(QLatin1Char('/'));
    struct stat st
    {
    };
    if (hasPlace && ::lstat(path.constData(), &st) == 0 && ::unlink(path.constData()) != 0)
        throw platform::FileSystemError(errno, baselineFilePath());
    m_cachedSnapshot.reset();
}

std::optional<BaselineDiffReport>
SystemBaselineManager::diffCurrentAgainstBaseline(const QList<PersistenceScanItem>& currentItems)
{
    QMutexLocker locker(&m_lock);
    if (!m_cachedSnapshot)
        return std::nullopt;
    return diff(*m_cachedSnapshot, currentItems);
}

QFuture<std::optional<BaselineDiffReport>>
SystemBaselineManager::diffCurrentAgainstBaselineAsync(const QList<PersistenceScanItem>& currentItems)
{
    return QtConcurrent::run(&platform::workThreadPool(),
                             [this, currentItems] { return diffCurrentAgainstBaseline(currentItems); });
}

BaselineModifiedItem SystemBaselineManager::compare(const PersistenceScanItem& previous,
                                                    const PersistenceScanItem& current,
                                                    const SystemBaselineSnapshot& baseline) const
{
    BaselineModifiedItem modified;
    modified.currentItem = current;
    const QString key = current.identity();
    if (baseline.fileHashes.contains(key))
        modified.previousSHA256 = baseline.fileHashes.value(key);
    if (baseline.codeSigningStatuses.contains(key))
        modified.previousCodeSignStatus = baseline.codeSigningStatuses.value(key);
    const FileFacts facts = examine(current);
    modified.currentSHA256 = facts.digest;
    modified.currentCodeSignStatus = facts.status;

    if (modified.previousSHA256 && modified.currentSHA256 &&
        *modified.previousSHA256 != *modified.currentSHA256)
        modified.changes << GuardSentence::of(GuardPhraseKind::baselineDigestChanged,
                                              {modified.previousSHA256->left(8), modified.currentSHA256->left(8)});
    if (modified.previousCodeSignStatus && modified.currentCodeSignStatus &&
        *modified.previousCodeSignStatus != *modified.currentCodeSignStatus)
        modified.changes << GuardSentence::of(GuardPhraseKind::baselineSignatureChanged,
                                              {CodeSignStatuses::displayName(*modified.previousCodeSignStatus),
                                               CodeSignStatuses::displayName(*modified.currentCodeSignStatus)});
    if (executablePath(previous) != executablePath(current))
        modified.changes << GuardSentence::of(GuardPhraseKind::baselineExecutableChanged);
    return modified;
}

BaselineDiffReport SystemBaselineManager::diff(const SystemBaselineSnapshot& baseline,
                                               const QList<PersistenceScanItem>& currentItems) const
{
    const ItemIndex previous(baseline.items);
    const ItemIndex current(currentItems);
    BaselineDiffReport report;
    report.baselineDate = baseline.createdAt;
    report.diffDate = QDateTime::currentDateTimeUtc();
    report.totalBaselineItemsCount = int(baseline.items.size());
    report.totalCurrentItemsCount = int(currentItems.size());
    for (const QString& id : previous.order)
        if (!current.byId.contains(id))
            report.removedItems.append(previous.byId.value(id));
    for (const QString& id : current.order) {
        const PersistenceScanItem& item = current.byId[id];
        if (!previous.byId.contains(id)) {
            report.addedItems.append(item);
            continue;
        }
        BaselineModifiedItem modified = compare(previous.byId[id], item, baseline);
        if (!modified.changes.isEmpty())
            report.modifiedItems.append(std::move(modified));
    }
    const auto itemName = [](const PersistenceScanItem& item) { return item.name.polish(); };
    sortByName(report.addedItems, itemName);
    sortByName(report.removedItems, itemName);
    sortByName(report.modifiedItems,
               [](const BaselineModifiedItem& m) { return m.currentItem.name.polish(); });
    return report;
}

} // namespace zelvix
