#include "DesktopClutterScreenModel.h"

#include "shared/BackgroundWork.h"
#include "DesktopClutterPresenter.h"
#include "FileRevealer.h"
#include "shared/LanguageFollow.h"
#include "applife/SoundEffects.h"
#include "applife/SystemSoundPlayer.h"

#include <QFile>

#include <algorithm>

namespace zelvix {

namespace Presenter = DesktopClutterPresenter;

DesktopClutterScreenModel::Services DesktopClutterScreenModel::Services::host()
{
    Services services;
    services.cleaner =
        std::make_shared<const DesktopClutterCleaner>(DesktopClutterCleaner::Environment::host());
    services.playPoofSound = [] { SoundEffects::playPoofSound(); };
    services.beep = [] { SystemSoundPlayer::system().beep(); };
    services.reveal = [](const QString& path) { platform::FileRevealer::system().reveal(path); };
    return services;
}

DesktopClutterScreenModel::DesktopClutterScreenModel(QObject* parent)
    : DesktopClutterScreenModel(Services::host(), parent)
{
}

DesktopClutterScreenModel::DesktopClutterScreenModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    followLanguage(this, [this] { publishRows(); });
}

std::vector<ClutterRow> DesktopClutterScreenModel::rows() const
{
    std::vector<ClutterRow> rows;
    for (int index : Presenter::filteredIndices(m_items, m_selectedKind))
        rows.push_back(Presenter::row(m_items[std::size_t(index)], index));
    return rows;
}

QList<ClutterPillRow> DesktopClutterScreenModel::pillRows() const
{
    return Presenter::filterPillRows(m_items, m_selectedKind);
}

void DesktopClutterScreenModel::publishRows()
{
    m_rows.setRows(rows());
    emit selectionChanged();
}

void DesktopClutterScreenModel::setStatusMessage(QString message)
{
    if (m_statusMessage == message)
        return;
    m_statusMessage = std::move(message);
    emit statusMessageChanged();
}

void DesktopClutterScreenModel::setShowConfirmTrash(bool show)
{
    if (m_showConfirmTrash == show)
        return;
    m_showConfirmTrash = show;
    emit confirmsTrashChanged();
}

QString DesktopClutterScreenModel::selectionSummary() const
{
    return Presenter::selectionSummary(m_items);
}

bool DesktopClutterScreenModel::allSelected() const
{
    return Presenter::allSelected(m_items);
}

QString DesktopClutterScreenModel::selectAllTitle() const
{
    return Presenter::selectAllTitle(allSelected());
}

bool DesktopClutterScreenModel::hasSelection() const
{
    return Presenter::selectedItemsCount(m_items) > 0;
}

QString DesktopClutterScreenModel::trashButtonTitle() const
{
    return Presenter::trashButtonTitle(Presenter::selectedBytes(m_items));
}

QString DesktopClutterScreenModel::trashConfirmationMessage() const
{
    return Presenter::trashConfirmationMessage(Presenter::selectedItemsCount(m_items),
                                               Presenter::selectedBytes(m_items));
}

QStringList DesktopClutterScreenModel::selectedNames() const
{
    QStringList names;
    for (const ClutterFileItem& item : m_items) {
        if (item.isSelected)
            names.append(item.name);
    }
    return names;
}

void DesktopClutterScreenModel::scanClutter()
{
    m_scan.begin();
    emit isLoadingChanged();
    setStatusMessage({});
    auto work = BackgroundWork::run([cleaner = m_services.cleaner] { return cleaner->scanClutter(); });
    m_scan.deliver(work, [this](std::vector<ClutterFileItem> items) {
        m_items = std::move(items);
        emit isLoadingChanged();
        emit listChanged();
        publishRows();
        emit scanFinished();
    });
}

void DesktopClutterScreenModel::selectPill(const ClutterFilterPill& pill)
{
    selectKind(pill.filter);
}

void DesktopClutterScreenModel::selectKind(std::optional<ClutterKind> kind)
{
    m_selectedKind = kind;
    emit listChanged();
    publishRows();
}

void DesktopClutterScreenModel::toggleSelected(int index)
{
    if (index < 0 || std::size_t(index) >= m_items.size())
        return;
    m_items[std::size_t(index)].isSelected = !m_items[std::size_t(index)].isSelected;
    publishRows();
}

void DesktopClutterScreenModel::toggleAll()
{
    const bool select = !allSelected();
    for (ClutterFileItem& item : m_items)
        item.isSelected = select;
    publishRows();
}

void DesktopClutterScreenModel::askToTrash()
{
    if (!hasSelection())
        return;
    setShowConfirmTrash(true);
}

void DesktopClutterScreenModel::dismissConfirmation()
{
    setShowConfirmTrash(false);
}

void DesktopClutterScreenModel::trashSelected()
{
    setShowConfirmTrash(false);
    std::vector<ClutterFileItem> selected = Presenter::selectedItems(m_items);
    if (selected.empty())
        return;
    auto work = BackgroundWork::run([cleaner = m_services.cleaner, selected = std::move(selected)] {
        return cleaner->trashItems(selected);
    });
    BackgroundWork::whenDone(work, this, [this](QFuture<DesktopClutterCleaner::TrashOutcome> done) {
        const auto outcome = done.result();
        if (m_services.playPoofSound)
            m_services.playPoofSound();
        scanClutter();
        setStatusMessage(Presenter::trashedMessage(outcome.count, outcome.freedBytes));
    });
}

void DesktopClutterScreenModel::organizeArchive()
{
    std::vector<ClutterFileItem> selected = Presenter::selectedItems(m_items);
    if (selected.empty())
        return;
    auto work = BackgroundWork::run([cleaner = m_services.cleaner, selected = std::move(selected)] {
        return cleaner->organizeDesktopToArchive(selected);
    });
    BackgroundWork::whenDone(work, this, [this](QFuture<int> done) {
        const int moved = done.result();
        if (m_services.beep)
            m_services.beep();
        scanClutter();
        setStatusMessage(Presenter::archivedMessage(moved));
    });
}

void DesktopClutterScreenModel::deleteSingleItem(int index)
{
    if (index < 0 || std::size_t(index) >= m_items.size())
        return;
    const ClutterFileItem item = m_items[std::size_t(index)];
    auto work =
        BackgroundWork::run([cleaner = m_services.cleaner, item] { return cleaner->trashItem(item); });
    BackgroundWork::whenDone(work, this, [this, item](QFuture<bool> done) {
        const bool succeeded = done.result();
        if (succeeded) {
            if (m_services.playPoofSound)
                m_services.playPoofSound();
            // By id: the list may have changed while the file moved.
            std::erase_if(m_items, [&item](const ClutterFileItem& entry) { return entry.id == item.id; });
            emit listChanged();
            publishRows();
            setStatusMessage(Presenter::removedMessage(item.name));
        }
        emit singleTrashFinished(succeeded);
    });
}

void DesktopClutterScreenModel::reveal(int index)
{
    if (index < 0 || std::size_t(index) >= m_items.size() || !m_services.reveal)
        return;
    m_services.reveal(QFile::decodeName(m_items[std::size_t(index)].nativePath));
}

} // namespace zelvix
