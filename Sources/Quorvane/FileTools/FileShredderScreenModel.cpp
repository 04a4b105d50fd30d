#include "FileShredderScreenModel.h"

#include "FileAndFolderPicker.h"
#include "FileShredder.h"
#include "file-tools/FileShredderPresenter.h"
#include "IconDataUrl.h"
#include "shared/LanguageFollow.h"
#include "texts/Text.h"

#include <QDir>
#include <QFileInfo>

namespace zelvix {

FileShredderScreenModel::FileShredderScreenModel(QObject* parent)
    : QObject(parent), m_picker([](const QString& prompt) { return FileAndFolderPicker::choose(prompt); })
{
    followLanguage(this, [this] { refreshRows(); });
}

FileShredder* FileShredderScreenModel::shredder() const
{
    return m_shredder.data();
}

void FileShredderScreenModel::setShredder(FileShredder* shredder)
{
    if (shredder == m_shredder)
        return;
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_shredder = shredder;
    if (shredder) {
        for (const auto signal : {&FileShredder::selectedURLsChanged, &FileShredder::sizesChanged}) {
            m_connections.append(connect(shredder, signal, this, [this] {
                refreshRows();
                emit queueChanged();
            }));
        }
        for (const auto signal : {&FileShredder::isShreddingChanged, &FileShredder::lastOutcomeChanged})
            m_connections.append(connect(shredder, signal, this, &FileShredderScreenModel::outcomeChanged));
        m_connections.append(
            connect(shredder, &FileShredder::progressChanged, this, &FileShredderScreenModel::progressChanged));
    }
    refreshRows();
    emit shredderChanged();
    emit queueChanged();
    emit outcomeChanged();
    emit progressChanged();
}

void FileShredderScreenModel::refreshRows()
{
    std::vector<ShredderQueueItem> rows;
    if (m_shredder) {
        for (const platform::NativePath& path : m_shredder->queue()) {
            const QString shown = path.displayText();
            rows.push_back({path.identifier(), QFileInfo(QDir::cleanPath(shown)).fileName(),
                            FileShredderPresenter::sizeText(m_shredder->measuredSize(path)),
                            // The icon is told from the name and kind alone, so the shown text serves.
                            iconSource(shown)});
        }
    }
    m_rows.setRows(rows);
}

std::vector<ShredModeEntry> FileShredderScreenModel::modes() const
{
    std::vector<ShredModeEntry> modes;
    for (const ShredMode mode : ShredModes::allCases) {
        modes.push_back({mode, ShredModes::rawValue(mode), FileShredderPresenter::modeTitle(mode),
                         FileShredderPresenter::modeDescription(mode),
                         FileShredderPresenter::modeSymbol(mode)});
    }
    return modes;
}

QList<ShredModeEntry> FileShredderScreenModel::modeList() const
{
    const std::vector<ShredModeEntry> all = modes();
    return {all.begin(), all.end()};
}

QString FileShredderScreenModel::queuedFilesText() const
{
    return FileShredderPresenter::queuedFilesText(m_shredder ? int(m_shredder->selectedURLs().size()) : 0);
}

QString FileShredderScreenModel::totalSizeText() const
{
    return FileShredderPresenter::totalSizeText(m_shredder ? m_shredder->totalSelectedBytes() : 0);
}

QString FileShredderScreenModel::confirmMessage() const
{
    if (!m_shredder)
        return {};
    return FileShredderPresenter::confirmMessage(int(m_shredder->selectedURLs().size()),
                                                 m_shredder->totalSelectedBytes());
}

QString FileShredderScreenModel::successMessage() const
{
    if (!m_shredder)
        return {};
    return FileShredderPresenter::successMessage(m_shredder->lastShreddedCount(), m_shredder->lastFreedBytes());
}

QString FileShredderScreenModel::percentText() const
{
    return FileShredderPresenter::percentText(m_shredder ? m_shredder->progress() : 0);
}

bool FileShredderScreenModel::showsSuccessBanner() const
{
    return m_shredder &&
           FileShredderPresenter::showsSuccessBanner(m_shredder->lastShreddedCount(), m_shredder->isShredding());
}

void FileShredderScreenModel::openFilePicker()
{
    const QStringList chosen = m_picker ? m_picker(t("shredderPickerPrompt"_key)) : QStringList();
    if (chosen.isEmpty() || !m_shredder)
        return;
    // The panel answers text (Qt's dialog lists through text), the one road in that cannot
    // carry a name that is not UTF-8; drops carry the bytes.
    QList<platform::NativePath> paths;
    for (const QString& path : chosen)
        paths.append(platform::NativePath::fromText(path));
    m_shredder->addPaths(paths);
}

bool FileShredderScreenModel::handleDrop(const QList<QUrl>& urls)
{
    QList<QUrl> local;
    for (const QUrl& url : urls) {
        // A web address dragged from a browser names no file of this machine.
        if (url.isLocalFile())
            local.append(url);
    }
    if (m_shredder && !local.isEmpty())
        m_shredder->addURLs(local);
    return true;
}

QString FileShredderScreenModel::iconSource(const QString& path) const
{
    const auto cached = m_icons.constFind(path);
    if (cached != m_icons.cend())
        return *cached;
    // The provider tells a file's kind from its name and first bytes; special files by their
    // type alone, so a pipe is never opened.
    const QString source = iconDataUrl(m_iconProvider.icon(QFileInfo(path)), 32);
    m_icons.insert(path, source);
    return source;
}

} // namespace zelvix
