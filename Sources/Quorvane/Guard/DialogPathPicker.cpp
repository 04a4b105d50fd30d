/*
 * Answers a request for files and folders through a promise that stays open while the user
 * browses. choose() creates the promise and lists the start folder, openFolder() and toggle()
 * change the listing and the marks, and confirm() or cancel() ends in finish(), which delivers the
 * result. A non-null m_promise is what "open" means throughout. Marks are kept as row paths in
 * m_selection and belong to the current listing only.
 */
#include "DialogPathPicker.h"

#include "DirectoryHandle.h"
#include "shared/NotifyingAssign.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QQmlEngine>

#include <algorithm>

#include <sys/stat.h>

namespace zelvix {
namespace {

// The names Qt's folder listing cannot spell (not UTF-8), which it leaves out; they are listed
// by their bytes, hidden ones left out as the listing does.
QList<DialogPathPicker::Entry> entriesNamedByBytes(const QString& folder)
{
    QList<DialogPathPicker::Entry> found;
    const auto entries = platform::DirectoryHandle::open(platform::NativePath::fromText(folder)).entries();
    for (const platform::FileEntry& entry : entries.value_or(std::vector<platform::FileEntry>{})) {
        // Names that convert to text exactly are already in Qt's listing and would appear twice.
        if (entry.isHidden() || entry.nativePath.isExactText())
            continue;
        struct stat st
        {
        };
        // stat() follows symbolic links, so a link to a folder counts as a folder. If the call
        // fails, for instance on a broken link, the row is listed as a file.
        const bool isFolder = ::stat(entry.nativePath.data(), &st) == 0 && S_ISDIR(st.st_mode);
        found.append({entry.name, entry.nativePath.identifier(), isFolder, entry.nativePath});
    }
    return found;
}

// Folders first, then names in the listing's case-blind, locale-aware order.
bool listsBefore(const DialogPathPicker::Entry& a, const DialogPathPicker::Entry& b)
{
    if (a.isFolder != b.isFolder)
        return a.isFolder;
    return QString::localeAwareCompare(a.name.toLower(), b.name.toLower()) < 0;
}

} // namespace

DialogPathPicker& DialogPathPicker::shared()
{
    // Created on first use and parented to the application object, so the application must exist
    // before the first call for the picker to have that parent.
    static DialogPathPicker* picker = new DialogPathPicker(QString(), QCoreApplication::instance());
    return *picker;
}

DialogPathPicker* DialogPathPicker::create(QQmlEngine*, QJSEngine*)
{
    DialogPathPicker* picker = &shared();
    QQmlEngine::setObjectOwnership(picker, QQmlEngine::CppOwnership);
    return picker;
}

std::shared_ptr<PathPicker> DialogPathPicker::sharedPicker()
{
    // The empty deleter keeps the shared_ptr from deleting an object it does not own.
    return std::shared_ptr<PathPicker>(&shared(), [](PathPicker*) {});
}

DialogPathPicker::DialogPathPicker(QString startFolder, QObject* parent)
    : QObject(parent), m_startFolder(startFolder.isEmpty() ? QDir::homePath() : std::move(startFolder))
{
}

DialogPathPicker::~DialogPathPicker()
{
    // Whoever still waits on the future gets an empty answer instead of a promise that is never
    // fulfilled.
    if (m_promise)
        finish({});
}

QFuture<QList<QUrl>> DialogPathPicker::pickFilesAndFolders(const QString& buttonTitle, const QString& message)
{
    return choose(buttonTitle, message, true);
}

QFuture<QList<QUrl>> DialogPathPicker::choose(const QString& buttonTitle, const QString& message,
                                              bool allowsMultiple)
{
    if (m_promise)
        finish({});
    m_promise = std::make_unique<QPromise<QList<QUrl>>>();
    m_promise->start();
    // Taken before any signal goes out, since finish() moves m_promise away.
    QFuture<QList<QUrl>> future = m_promise->future();
    emit isOpenChanged();
    assignNotifying(this, m_buttonTitle, buttonTitle, &DialogPathPicker::buttonTitleChanged);
    assignNotifying(this, m_message, message, &DialogPathPicker::messageChanged);
    assignNotifying(this, m_allowsMultiple, allowsMultiple, &DialogPathPicker::allowsMultipleChanged);
    list(m_startFolder);
    return future;
}

bool DialogPathPicker::canGoUp() const
{
    return !m_folder.isEmpty() && !QDir(m_folder).isRoot();
}

QList<GuardPathEntryItem> DialogPathPicker::entries() const
{
    QList<GuardPathEntryItem> made;
    for (const Entry& entry : m_entries)
        made.append(
            GuardPathEntryItem{entry.name, entry.path, entry.isFolder, m_selection.contains(entry.path)});
    return made;
}

void DialogPathPicker::openFolder(const QString& path)
{
    QString wanted = path.trimmed();
    // Dropping only the "~" keeps the slash: "~/Music" becomes the home path plus "/Music". A form
    // such as "~anna" is not expanded and counts as a relative path.
    if (wanted == QLatin1String("~") || wanted.startsWith(QLatin1String("~/")))
        wanted = QDir::homePath() + wanted.mid(1);
    // Relative input starts from the listed folder, and cleanPath() resolves dots: "../b" typed in
    // /srv/a gives /srv/b.
    const QFileInfo info(
        QDir::cleanPath(QDir::isRelativePath(wanted) ? m_folder + QLatin1Char('/') + wanted : wanted));
    if (!isOpen() || !info.isDir() || !info.isReadable())
        return;
    list(info.absoluteFilePath());
}

void DialogPathPicker::goUp()
{
    if (canGoUp())
        openFolder(QFileInfo(m_folder).absolutePath());
}

void DialogPathPicker::goHome()
{
    openFolder(QDir::homePath());
}

void DialogPathPicker::toggle(const QString& path)
{
    // Only paths of rows now listed can be marked, so confirm() finds a row for each mark.
    const bool listed = std::any_of(m_entries.begin(), m_entries.end(),
                                    [&](const Entry& entry) { return entry.path == path; });
    if (!isOpen() || !listed)
        return;
    if (m_selection.contains(path))
        m_selection.removeAll(path);
    else if (m_allowsMultiple)
        m_selection.append(path);
    else
        m_selection = QStringList{path};
    emit entriesChanged();
    emit canConfirmChanged();
}

void DialogPathPicker::confirm()
{
    if (!isOpen() || m_selection.isEmpty())
        return;
    QList<QUrl> chosen;
    // Walks the rows and not the marks, so the answer follows the listing whatever order the marks
    // were made in.
    for (const Entry& entry : m_entries) {
        if (!m_selection.contains(entry.path))
            continue;
        // A name that is not exact text would lose its bytes as a QString, so its URL is built
        // from the native path.
        chosen.append(entry.nativePath.isExactText() ? QUrl::fromLocalFile(entry.path)
                                                     : entry.nativePath.toLocalFileUrl());
    }
    finish(chosen);
}

void DialogPathPicker::cancel()
{
    if (isOpen())
        finish({});
}

void DialogPathPicker::list(const QString& folder)
{
    m_folder = folder;
    m_selection.clear();
    m_entries.clear();
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                   QDir::DirsFirst | QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& info : infos)
        m_entries.append({info.fileName(), info.absoluteFilePath(), info.isDir(),
                          platform::NativePath::fromText(info.absoluteFilePath())});
    // upper_bound needs the list already sorted folders first and by name, as the flags above ask
    // of Qt. Each insertion keeps that order for the next one.
    for (Entry& odd : entriesNamedByBytes(folder))
        m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), odd, listsBefore),
                         std::move(odd));
    notifyListing();
}

void DialogPathPicker::notifyListing()
{
    emit folderChanged();
    emit canGoUpChanged();
    emit entriesChanged();
    emit canConfirmChanged();
}

void DialogPathPicker::finish(const QList<QUrl>& chosen)
{
    // Callers make sure a promise exists. Moving it out first means the picker already counts as
    // closed, with its rows and marks gone, when the waiting code and the signal handlers run.
    std::unique_ptr<QPromise<QList<QUrl>>> promise = std::move(m_promise);
    m_selection.clear();
    m_entries.clear();
    promise->addResult(chosen);
    promise->finish();
    emit isOpenChanged();
    emit entriesChanged();
    emit canConfirmChanged();
}

} // namespace zelvix
