/*
 * Mirrors the sweeper's state into properties and three lists for QML. User actions on scanning,
 * selection and pruning go to the sweeper, and its `changed` signal leads back to `update()`,
 * which works out everything shown. The filter and search text are held here and call `update()`
 * themselves. Pruning takes two steps: `askToPrune()` opens the confirmation, and `confirmPrune()`
 * closes it and starts the work.
 */
#include "DevProjectsSweeperScreenModel.h"

#include "sweepers/DevProjectsSweeper.h"
#include "shared/LanguageFollow.h"
#include "shared/NotifyingAssign.h"

#include "FileRevealer.h"

namespace zelvix {

namespace Presenter = DevProjectsSweeperPresenter;
using Model = DevProjectsSweeperScreenModel;

DevProjectsSweeperScreenModel::DevProjectsSweeperScreenModel(QObject* parent)
    : DevProjectsSweeperScreenModel(DevProjectsSweeper::shared(), platform::FileRevealer::system(), parent)
{
}

DevProjectsSweeperScreenModel::DevProjectsSweeperScreenModel(DevProjectsSweeper& sweeper,
                                                             platform::FileRevealer& revealer,
                                                             QObject* parent)
    : QObject(parent),
      m_sweeper(&sweeper),
      m_revealer(&revealer),
      m_tiles(new RecordList<DevProjectTile>(this)),
      m_filters(new RecordList<DevFilterPill>(this)),
      m_rows(new RecordList<DevProjectItem>(this))
{
    connect(m_sweeper, &DevProjectsSweeper::changed, this, &Model::update);
    // The sweeper may already hold results from an earlier screen, so the first fill cannot wait
    // for its next signal.
    update();
    // The properties and rows hold finished sentences, so a language change has to build them
    // again.
    followLanguage(this, [this] { update(); });
}

void DevProjectsSweeperScreenModel::update()
{
    const DevProjectsSweeper& sweeper = *m_sweeper;
    // Read once, so that the idle tile, the filter and the rows' day texts cannot disagree when a
    // day limit passes during the update.
    const QDateTime now = sweeper.now();
    // `canPrune()` is derived from `m_hasSelection` and `m_isPruning`, so its old value must be
    // read before either is assigned. The comparison comes after both: when a prune starts with a
    // selection present, it goes from true to false and is reported once.
    const bool wasAbleToPrune = canPrune();
    assignNotifying(this, m_isScanning, sweeper.isScanning(), &Model::isScanningChanged);
    assignNotifying(this, m_isPruning, sweeper.isPruning(), &Model::isPruningChanged);
    assignNotifying(this, m_hasArtifacts, !sweeper.artifacts().empty(), &Model::hasArtifactsChanged);
    const QSet<QString>& selected = sweeper.selectedArtifactIDs();
    assignNotifying(this, m_hasSelection, !selected.isEmpty(), &Model::hasSelectionChanged);
    if (canPrune() != wasAbleToPrune)
        emit canPruneChanged();
    assignNotifying(this, m_pruneActionTitle, Presenter::pruneActionTitle(sweeper.selectedBytes()),
                    &Model::pruneActionTitleChanged);
    // Both figures cover the sweeper's whole selection, including artefacts that the filter or
    // search text hides from the rows.
    assignNotifying(this, m_confirmationMessage,
                    Presenter::confirmationMessage(int(selected.size()), sweeper.selectedBytes()),
                    &Model::confirmationMessageChanged);
    assignNotifying(this, m_showSuccessBanner, sweeper.lastPrunedCount() >= 1 && !sweeper.isPruning(),
                    &Model::showSuccessBannerChanged);
    assignNotifying(this, m_successText,
                    Presenter::successText(sweeper.lastPrunedCount(), sweeper.lastFreedBytes()),
                    &Model::successTextChanged);

    m_tiles->setRows(Presenter::tiles(sweeper.artifacts(), sweeper.totalWastedBytes(), now));
    m_filters->setRows(Presenter::pills(m_filter));
    // The filter works on the artefacts and not on finished rows, since age, size and kind are no
    // longer comparable values once turned into text.
    std::vector<DevProjectItem> rows;
    for (const auto& artifact : Presenter::filteredArtifacts(sweeper.artifacts(), m_filter, m_searchQuery, now))
        rows.push_back(Presenter::row(artifact, selected.contains(artifact.id), now));
    m_rows->setRows(rows);
}

void DevProjectsSweeperScreenModel::setSearchQuery(const QString& query)
{
    if (query == m_searchQuery)
        return;
    // Stored before the signal and the update, because the getter and the filtering both read the
    // member.
    m_searchQuery = query;
    emit searchQueryChanged();
    update();
}

void DevProjectsSweeperScreenModel::appeared()
{
    // Results left by an earlier showing are reused. A scan that found nothing leaves the list
    // empty, so the next showing scans again.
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
    if (*mode != m_filter) {
        m_filter = *mode;
        emit selectedFilterChanged();
    }
    // Also the chosen pill again: its titles are taken afresh in the current language.
    update();
}

// The pointer refers to an element of the sweeper's list, so use it at once and do not keep it: a
// new scan or a prune may replace that element. It is null when no artefact has the id.
const DevProjectArtifact* DevProjectsSweeperScreenModel::findArtifact(const QString& id) const
{
    for (const auto& artifact : m_sweeper->artifacts()) {
        if (artifact.id == id)
            return &artifact;
    }
    return nullptr;
}

void DevProjectsSweeperScreenModel::toggleSelection(const QString& id)
{
    // The id comes from a row on the screen; if its artefact has gone from the sweeper, the click
    // does nothing.
    if (const DevProjectArtifact* artifact = findArtifact(id))
        m_sweeper->toggleSelection(*artifact);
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
    const DevProjectArtifact* artifact = findArtifact(id);
    if (!artifact)
        return;
    // The folder's own bytes, never a path read back from the text shown.
    if (artifact->listed.nativePath.isEmpty())
        m_revealer->reveal(artifact->url);
    else
        m_revealer->revealNative(artifact->listed.nativePath);
}

void DevProjectsSweeperScreenModel::setShowConfirmDialog(bool shown)
{
    assignNotifying(this, m_showConfirmDialog, shown, &Model::showConfirmDialogChanged);
}

void DevProjectsSweeperScreenModel::askToPrune()
{
    // Without a selection, or while a prune runs, the dialog does not open, even if the call comes
    // from somewhere other than the button.
    if (canPrune())
        setShowConfirmDialog(true);
}

void DevProjectsSweeperScreenModel::confirmPrune()
{
    // The dialog is closed before the prune starts, so its text does not change under the user as
    // the selection shrinks.
    setShowConfirmDialog(false);
    m_sweeper->pruneSelected();
}

void DevProjectsSweeperScreenModel::dismissConfirmation()
{
    setShowConfirmDialog(false);
}

} // namespace zelvix
