#include "DesktopClutterScreenModel.h"

#include "BackgroundWork.h"
#include "DesktopClutterPresenter.h"
#include "FileRevealer.h"
#include "SoundEffects.h"
#include "SystemSoundPlayer.h"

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
}

QVariantList DesktopClutterScreenModel::rows() const
{
    QVariantList rows;
    for (int index : Presenter::filteredIndices(m_items, m_selectedKind))
        rows.append(Presenter::row(m_items[std::size_t(index)], index));
    return rows;
}

QVariantList DesktopClutterScreenModel::pillRows() const
{
    return Presenter::filterPillRows(m_items, m_selectedKind);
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
    m_statusMessage.clear();
    emit changed();
    auto work = BackgroundWork::run([cleaner = m_services.cleaner] { return cleaner->scanClutter(); });
    m_scan.deliver(work, [this](std::vector<ClutterFileItem> items) {
        m_items = std::move(items);
        emit changed();
        emit scanFinished();
    });
}

void DesktopClutterScreenModel::selectKind(const QString& kind)
{
    m_selectedKind = ClutterKinds::fromRawValue(kind);
    emit changed();
}

void DesktopClutterScreenModel::toggleSelected(int index)
{
    if (index < 0 || std::size_t(index) >= m_items.size())
        return;
    m_items[std::size_t(index)].isSelected = !m_items[std::size_t(index)].isSelected;
    emit changed();
}

void DesktopClutterScreenModel::toggleAll()
{
    const bool select = !allSelected();
    for (ClutterFileItem& item : m_items)
        item.isSelected = select;
    emit changed();
}

void DesktopClutterScreenModel::askToTrash()
{
    if (!hasSelection())
        return;
    m_showConfirmTrash = true;
    emit changed();
}

void DesktopClutterScreenModel::dismissConfirmation()
{
    m_showConfirmTrash = false;
    emit changed();
}

void DesktopClutterScreenModel::trashSelected()
{
    m_showConfirmTrash = false;
    emit changed();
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
        m_statusMessage = Presenter::trashedMessage(outcome.count, outcome.freedBytes);
        emit changed();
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
        m_statusMessage = Presenter::archivedMessage(moved);
        emit changed();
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
            m_statusMessage = Presenter::removedMessage(item.name);
            emit changed();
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
