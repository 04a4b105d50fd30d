#include "DevProjectsSweeperScreenModel.h"

#include "DevProjectsSweeper.h"

#include "FileRevealer.h"

namespace zelvix {

namespace Presenter = DevProjectsSweeperPresenter;

DevProjectsSweeperScreenModel::DevProjectsSweeperScreenModel(QObject* parent)
    : DevProjectsSweeperScreenModel(DevProjectsSweeper::shared(), platform::FileRevealer::system(), parent)
{
}

DevProjectsSweeperScreenModel::DevProjectsSweeperScreenModel(DevProjectsSweeper& sweeper,
                                                             platform::FileRevealer& revealer,
                                                             QObject* parent)
    : QObject(parent), m_sweeper(&sweeper), m_revealer(&revealer)
{
    connect(m_sweeper, &DevProjectsSweeper::changed, this, &DevProjectsSweeperScreenModel::changed);
}

bool DevProjectsSweeperScreenModel::isScanning() const
{
    return m_sweeper->isScanning();
}

bool DevProjectsSweeperScreenModel::isPruning() const
{
    return m_sweeper->isPruning();
}

bool DevProjectsSweeperScreenModel::hasArtifacts() const
{
    return !m_sweeper->artifacts().empty();
}

QVariantList DevProjectsSweeperScreenModel::tiles() const
{
    return Presenter::tiles(m_sweeper->artifacts(), m_sweeper->totalWastedBytes(), m_sweeper->now());
}

QVariantList DevProjectsSweeperScreenModel::filters() const
{
    QVariantList pills;
    for (const DevFilterMode mode : Presenter::filterModes) {
        pills.append(QVariantMap{{QStringLiteral("raw"), Presenter::rawValue(mode)},
                                 {QStringLiteral("title"), Presenter::title(mode)},
                                 {QStringLiteral("selected"), mode == m_filter}});
    }
    return pills;
}

void DevProjectsSweeperScreenModel::setSearchQuery(const QString& query)
{
    if (query == m_searchQuery)
        return;
    m_searchQuery = query;
    emit changed();
}

std::vector<DevProjectArtifact> DevProjectsSweeperScreenModel::filteredArtifacts() const
{
    return Presenter::filteredArtifacts(m_sweeper->artifacts(), m_filter, m_searchQuery, m_sweeper->now());
}

QVariantList DevProjectsSweeperScreenModel::rows() const
{
    const QDateTime now = m_sweeper->now();
    QVariantList rows;
    for (const auto& artifact : filteredArtifacts())
        rows.append(Presenter::row(artifact, m_sweeper->selectedArtifactIDs().contains(artifact.id), now));
    return rows;
}

bool DevProjectsSweeperScreenModel::hasSelection() const
{
    return !m_sweeper->selectedArtifactIDs().isEmpty();
}

bool DevProjectsSweeperScreenModel::canPrune() const
{
    return hasSelection() && !m_sweeper->isPruning();
}

QString DevProjectsSweeperScreenModel::pruneActionTitle() const
{
    return Presenter::pruneActionTitle(m_sweeper->selectedBytes());
}

QString DevProjectsSweeperScreenModel::confirmationMessage() const
{
    return Presenter::confirmationMessage(int(m_sweeper->selectedArtifactIDs().size()),
                                          m_sweeper->selectedBytes());
}

bool DevProjectsSweeperScreenModel::showSuccessBanner() const
{
    return m_sweeper->lastPrunedCount() >= 1 && !m_sweeper->isPruning();
}

QString DevProjectsSweeperScreenModel::successText() const
{
    return Presenter::successText(m_sweeper->lastPrunedCount(), m_sweeper->lastFreedBytes());
}

void DevProjectsSweeperScreenModel::appeared()
{
    if (m_sweeper->artifacts().empty())
        m_sweeper->scan();
}

void DevProjectsSweeperScreenModel::refresh()
{
    m_sweeper->scan();
}

void DevProjectsSweeperScreenModel::selectFilter(const QString& raw)
{
    const auto mode = Presenter::filterFromRawValue(raw);
    if (!mode)
        return;
    m_filter = *mode;
    emit changed();
}

void DevProjectsSweeperScreenModel::toggleSelection(const QString& id)
{
    for (const auto& artifact : m_sweeper->artifacts()) {
        if (artifact.id == id) {
            m_sweeper->toggleSelection(artifact);
            return;
        }
    }
}

void DevProjectsSweeperScreenModel::selectAll()
{
    m_sweeper->selectAll();
}

void DevProjectsSweeperScreenModel::deselectAll()
{
    m_sweeper->setSelectedArtifactIDs({});
}

void DevProjectsSweeperScreenModel::reveal(const QString& id)
{
    for (const auto& artifact : m_sweeper->artifacts()) {
        if (artifact.id == id) {
            // The folder's own bytes, never a path read back from the text shown.
            if (artifact.listed.nativePath.isEmpty())
                m_revealer->reveal(artifact.url);
            else
                m_revealer->revealNative(artifact.listed.nativePath);
            return;
        }
    }
}

void DevProjectsSweeperScreenModel::askToPrune()
{
    if (!canPrune())
        return;
    m_showConfirmDialog = true;
    emit changed();
}

void DevProjectsSweeperScreenModel::confirmPrune()
{
    m_showConfirmDialog = false;
    emit changed();
    m_sweeper->pruneSelected();
}

void DevProjectsSweeperScreenModel::dismissConfirmation()
{
    m_showConfirmDialog = false;
    emit changed();
}

} // namespace zelvix
