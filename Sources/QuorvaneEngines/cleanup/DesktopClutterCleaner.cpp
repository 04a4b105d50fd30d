/*
 * Finds old files of four kinds in two folders and moves chosen ones away. A scan looks at a
 * folder's own visible regular files and judges each by size, age and name; the items it returns
 * carry the native path bytes that later moves act on. Trashing goes through the environment's
 * trash service, while archiving renames files into a dated folder that is held open during the
 * run. The batch methods honour an item's selection, and they skip a file that cannot be moved
 * instead of stopping.
 */
#include "cleanup/DesktopClutterCleaner.h"
#include "maintenance/InstallerFiles.h"

#include "DirectoryHandle.h"
#include "PlainText.h"
#include "TrashService.h"
#include "UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace zelvix {
namespace {

// Exclusive limit: a file of exactly 10000 bytes is left out.
constexpr std::int64_t kMinimumSize = 10000;
// The day limits are inclusive: a screenshot aged exactly 7 days already counts.
constexpr int kScreenshotDays = 7;
constexpr int kInstallerDays = 14;
constexpr int kArchiveDays = 14;
constexpr int kDocumentDays = 30;

// Lower case and without the dot, as lowerExtension returns them. Only the last extension is
// compared, so "a.tar.gz" is found through "gz".
const char* const kArchiveExtensions[] = {"zip", "tar", "gz", "tgz", "rar", "7z", "bz2", "xz"};
const char* const kDocumentExtensions[] = {"pdf", "docx", "xlsx", "csv", "pptx"};

// UTF-8; stored NFC, as the names are compared after normalising.
const char* const kScreenshotPatterns[] = {
    "zrzut ekranu",
    "screenshot",
    "screen shot",
    "screen recording",
    "nagranie z ekranu",
    "cleanshot",
    "shottr",
    "snipaste",
    "monosnap",
    "gyazo",
    "lightshot",
    "skitch",
    "captura de pantalla",
    "bildschirmfoto",
    "capture d\u2019\u00e9cran",
    "capture d'\u00e9cran",
    "sn\u00edmek obrazovky",
    "snimek obrazovky",
    "\u0441\u043d\u0438\u043c\u043e\u043a \u044d\u043a\u0440\u0430\u043d\u0430",
};

template <std::size_t N> bool contains(const char* const (&table)[N], const QString& extension)
{
    return std::any_of(std::begin(table), std::end(table),
                       [&extension](const char* entry) { return extension == QLatin1String(entry); });
}

// "Report.PDF" gives "pdf"; a name without a dot gives a null string, which matches no entry of
// the extension tables.
QString lowerExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

// The order of the tests decides the kind: "screenshot.zip" aged 20 days is a screenshot, not an
// archive. A file with a matching name or extension that is still too young gets no kind and is
// not listed.
std::optional<ClutterKind> classify(const QString& name, int ageDays)
{
    if (ageDays >= kScreenshotDays && DesktopClutterCleaner::isScreenshotFileName(name))
        return ClutterKind::screenshot;
    const QString extension = lowerExtension(name);
    if (ageDays >= kInstallerDays && InstallerFiles::isDesktopInstaller(extension))
        return ClutterKind::installer;
    if (ageDays >= kArchiveDays && contains(kArchiveExtensions, extension))
        return ClutterKind::archive;
    if (ageDays >= kDocumentDays && contains(kDocumentExtensions, extension))
        return ClutterKind::oldDocument;
    return std::nullopt;
}

// Text for a path of any bytes: itself when it is UTF-8, else with the other bytes
// percent-encoded, so two such files never share an id.
QString pathText(const QByteArray& nativePath)
{
    if (const auto text = platform::PlainText::decodeUtf8Strictly(nativePath))
        return *text;
    // Slashes and spaces stay readable; a percent sign in the path is encoded too, so it cannot be
    // mistaken for an escape.
    return QString::fromLatin1(nativePath.toPercentEncoding("/ "));
}

// Moves `source` into the open folder as `name` unless that name is taken there. Never
// overwrites and never copies: a file system that refuses the no-replace rename gets a hard
// link and the old name's removal instead.
bool moveWithoutReplacing(const QByteArray& source, int folder, const QByteArray& name)
{
    // The kernel checks the target name and renames in one step, so a file that appears there in
    // the meantime makes the call fail instead of being overwritten.
    if (::renameat2(AT_FDCWD, source.constData(), folder, name.constData(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS mean that the file system or kernel lacks this kind of rename. Other
    // errors, such as EEXIST for a taken name or EXDEV for another file system, end here with the
    // source untouched.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // linkat also fails when the name is taken, so the fallback keeps the rule against
    // overwriting.
    if (::linkat(AT_FDCWD, source.constData(), folder, name.constData(), 0) != 0)
        return false;
    // If the old name cannot be removed, the new link is taken back, so that the file does not
    // stay listed in both places.
    if (::unlinkat(AT_FDCWD, source.constData(), 0) == 0)
        return true;
    ::unlinkat(folder, name.constData(), 0);
    return false;
}

} // namespace

DesktopClutterCleaner::Environment DesktopClutterCleaner::Environment::host()
{
    Environment env;
    env.trash = &platform::TrashService::system();
    env.now = [] { return QDateTime::currentDateTime(); };
    return env;
}

DesktopClutterCleaner::DesktopClutterCleaner(Environment environment) : m_env(std::move(environment)) {}

QString DesktopClutterCleaner::desktopFolder() const
{
    return platform::UserFolders(m_env.paths).path(platform::UserFolder::desktop);
}

QString DesktopClutterCleaner::downloadsFolder() const
{
    return platform::UserFolders(m_env.paths).path(platform::UserFolder::downloads);
}

std::vector<ClutterFileItem> DesktopClutterCleaner::scanClutter() const
{
    const platform::UserFolders folders(m_env.paths);
    std::vector<ClutterFileItem> items =
        scanDirectory(folders.path(platform::UserFolder::desktop), desktopLocation);
    std::vector<ClutterFileItem> downloads =
        scanDirectory(folders.path(platform::UserFolder::downloads), downloadsLocation);
    items.insert(items.end(), std::make_move_iterator(downloads.begin()),
                 std::make_move_iterator(downloads.end()));
    // The sort must be stable: an ordinary sort could mix Desktop and Downloads entries of equal
    // size.
    std::stable_sort(items.begin(), items.end(), [](const ClutterFileItem& a, const ClutterFileItem& b) {
        return a.sizeBytes > b.sizeBytes;
    });
    return items;
}

std::vector<ClutterFileItem> DesktopClutterCleaner::scanDirectory(const QString& folder,
                                                                  const QString& locationName) const
{
    // The folder itself may be a link the user made; its entries are never followed.
    const QString real = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty when the folder does not exist or its link leads nowhere.
    if (real.isEmpty())
        return {};
    const platform::DirectoryHandle handle = platform::DirectoryHandle::open(real);
    const auto entries = handle.entries();
    if (!entries)
        return {};
    // Read once per folder, so that its entries are all aged against the same moment.
    const QDateTime now = m_env.now ? m_env.now() : QDateTime::currentDateTime();
    const QByteArray folderBytes = QFile::encodeName(real);

    std::vector<ClutterFileItem> items;
    for (const platform::FileEntry& entry : *entries) {
        if (entry.isHidden() || !entry.isRegularFile() || entry.sizeBytes <= kMinimumSize)
            continue;
        const QDateTime modified = QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(entry.modified.time_since_epoch()).count());
        const int age = ageInDays(modified, now);
        const auto kind = classify(entry.name, age);
        if (!kind)
            continue;
        ClutterFileItem item;
        // Joined from bytes, not from the display name, so a name that is not valid UTF-8 still
        // leads to its file.
        item.nativePath = folderBytes + '/' + entry.nativeName;
        item.id = pathText(item.nativePath);
        item.name = entry.name;
        item.sizeBytes = entry.sizeBytes;
        item.kind = *kind;
        item.ageDays = age;
        item.locationName = locationName;
        item.isSelected = true;
        items.push_back(std::move(item));
    }
    return items;
}

bool DesktopClutterCleaner::isScreenshotFileName(const QString& name)
{
    // Composing first lets a name stored as "e" plus a combining accent match the "é" of a
    // pattern. The pattern may stand anywhere in the name.
    const QString folded = name.normalized(QString::NormalizationForm_C).toLower();
    return std::any_of(
        std::begin(kScreenshotPatterns), std::end(kScreenshotPatterns),
        [&folded](const char* pattern) { return folded.contains(QString::fromUtf8(pattern)); });
}

int DesktopClutterCleaner::ageInDays(const QDateTime& modified, const QDateTime& now)
{
    // Calendar days of local wall-clock time, so a day that a clock change shortens or
    // lengthens still counts as one.
    const QDateTime from = modified.toLocalTime();
    const QDateTime to = now.toLocalTime();
    if (to <= from)
        return 0;
    // From 3 May 18:00 to 10 May 09:00 the dates differ by 7, but the earlier time of day takes
    // one off, giving 6. At 18:00 the result is 7.
    qint64 days = from.date().daysTo(to.date());
    if (to.time() < from.time())
        --days;
    // When clocks go back, a later moment can show an earlier time on the same date, which would
    // give -1.
    return int(std::max<qint64>(days, 0));
}

// The name depends on the date alone, so further runs on the same day use the same folder.
QString DesktopClutterCleaner::archiveFolderName(const QDate& today)
{
    return QStringLiteral("Archiwum Biurka (") + today.toString(QStringLiteral("yyyy-MM-dd")) +
           QLatin1Char(')');
}

DesktopClutterCleaner::TrashOutcome
DesktopClutterCleaner::trashItems(const std::vector<ClutterFileItem>& items) const
{
    TrashOutcome outcome;
    for (const ClutterFileItem& item : items) {
        // A failed move adds nothing to the outcome. The bytes added are the size found by the
        // scan, not a new measurement.
        if (item.isSelected && trashItem(item)) {
            outcome.freedBytes += item.sizeBytes;
            ++outcome.count;
        }
    }
    return outcome;
}

// Without a trash service this reports failure and leaves the file where it is.
bool DesktopClutterCleaner::trashItem(const ClutterFileItem& item) const
{
    return m_env.trash && m_env.trash->moveNativeToTrash(item.nativePath);
}

int DesktopClutterCleaner::organizeDesktopToArchive(const std::vector<ClutterFileItem>& items) const
{
    const QDateTime now = m_env.now ? m_env.now() : QDateTime::currentDateTime();
    const QString desktop = desktopFolder();
    const QString archive = desktop + QLatin1Char('/') + archiveFolderName(now.toLocalTime().date());
    // exists follows links and is false for a dangling one, so the link test is needed to keep
    // mkpath away from a name that is already occupied.
    if (!QFileInfo::exists(archive) && !QFileInfo(archive).isSymLink())
        QDir().mkpath(archive);
    // Opened without following a link, so a link planted under the archive's name leads
    // nowhere.
    const platform::DirectoryHandle folder = platform::DirectoryHandle::open(archive, desktop);
    // Also covers a failed mkpath, whose result is not read.
    if (!folder.isOpen())
        return 0;
    int moved = 0;
    for (const ClutterFileItem& item : items) {
        // Downloads entries are skipped even when selected; the item's location label decides, not
        // its path.
        if (item.locationName != desktopLocation || !item.isSelected)
            continue;
        // The target is the open descriptor, so the files keep going to the same folder even if
        // its name is changed during the loop.
        if (moveWithoutReplacing(item.nativePath, folder.descriptor(), item.nativeName()))
            ++moved;
    }
    return moved;
}

} // namespace zelvix
