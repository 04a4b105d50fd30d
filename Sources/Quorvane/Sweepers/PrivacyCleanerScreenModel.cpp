/*
 * Mirrors a shared scanner into cached properties and row lists for one screen. Data flows one
 * way: the scanner's signals lead to update, which works everything out through the presenter and
 * announces what changed. The buttons' methods write nothing here; they call the scanner, and the
 * new state comes back through those same signals. Without a scanner the buttons do nothing and
 * the properties fall back to empty values.
 */
#include "PrivacyCleanerScreenModel.h"

#include "shared/LanguageFollow.h"
#include "shared/NotifyingAssign.h"
#include "PrivacyCleanerPresenter.h"
#include "PrivacyScanner.h"

namespace zelvix {

namespace Presenter = PrivacyCleanerPresenter;
using Model = PrivacyCleanerScreenModel;

PrivacyCleanerScreenModel::PrivacyCleanerScreenModel(QObject* parent)
    : QObject(parent), m_sections(new RecordList<PrivacyTraceSection>(this))
{
    // The lists are made once and then only refilled, since the sections hand out pointers to
    // them. They must exist before the first update, which writes to each of them.
    for (auto& rows : m_rows)
        rows = new RecordList<PrivacyTraceRow>(this);
    update();
    // The cached texts are translated ones, so a change of language needs the same full pass as a
    // change in the scanner.
    followLanguage(this, [this] { update(); });
}

void PrivacyCleanerScreenModel::setScanner(PrivacyScanner* scanner)
{
    if (scanner == m_scanner)
        return;
    // The old scanner may live on after the switch, and its signals would otherwise keep
    // triggering updates here.
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_scanner = scanner;
    if (scanner) {
        // Five signals share one slot, so a single scan or clean runs update several times. That
        // costs little on screen, as unchanged values are not announced.
        for (const auto signal : {&PrivacyScanner::isScanningChanged, &PrivacyScanner::isCleaningChanged,
                                  &PrivacyScanner::itemsChanged, &PrivacyScanner::selectedItemIDsChanged,
                                  &PrivacyScanner::resultChanged})
            m_connections.append(connect(scanner, signal, this, &Model::update));
    }
    // Sent before update, so a handler of this signal still reads the other properties as they
    // were with the previous scanner.
    emit scannerChanged();
    update();
}

void PrivacyCleanerScreenModel::update()
{
    // Static empty values let the two references below bind to something lasting when there is no
    // scanner, without copying the scanner's list when there is one.
    static const std::vector<PrivacyItem> none;
    static const QSet<QString> nothing;
    const std::vector<PrivacyItem>& items = m_scanner ? m_scanner->items() : none;
    const QSet<QString>& selected = m_scanner ? m_scanner->selectedItemIDs() : nothing;
    // Holds listed items only, so the count, the summary and the confirmation lines ignore a
    // selected identifier that is no longer in the list.
    const std::vector<PrivacyItem> chosen = Presenter::selectedItems(items, selected);

    // The two flags are assigned first because showsSelectionButtons below reads the members, not
    // the scanner.
    assignNotifying(this, m_isScanning, m_scanner && m_scanner->isScanning(), &Model::isScanningChanged);
    assignNotifying(this, m_isCleaning, m_scanner && m_scanner->isCleaning(), &Model::isCleaningChanged);
    assignNotifying(this, m_hasItems, !items.empty(), &Model::hasItemsChanged);
    assignNotifying(this, m_hasSelection, !chosen.empty(), &Model::hasSelectionChanged);
    // The scanner is checked first: with none, the empty list and empty selection would compare as
    // equal and give the deselect title.
    assignNotifying(this, m_allOrNoneTitle,
                    Presenter::allOrNoneTitle(m_scanner && Presenter::allSelected(items, selected)),
                    &Model::allOrNoneTitleChanged);
    assignNotifying(this, m_showsSelectionButtons,
                    m_scanner && Presenter::showsSelectionButtons(items.size(), m_isScanning || m_isCleaning),
                    &Model::showsSelectionButtonsChanged);
    assignNotifying(this, m_selectionSummary, Presenter::selectionSummary(int(chosen.size())),
                    &Model::selectionSummaryChanged);
    assignNotifying(this, m_selectionTotal, Presenter::sizeText(Presenter::selectionTotal(items, selected)),
                    &Model::selectionTotalChanged);
    assignNotifying(this, m_actionMessage, m_scanner ? m_scanner->actionMessage().value_or(QString()) : QString(),
                    &Model::actionMessageChanged);
    assignNotifying(this, m_heldOpenMessage,
                    m_scanner ? Presenter::heldOpenText(m_scanner->heldOpenItems()) : QString(),
                    &Model::heldOpenMessageChanged);
    QStringList lines;
    for (const PrivacyItem& item : chosen)
        lines.append(Presenter::confirmationLine(item));
    assignNotifying(this, m_confirmationLines, std::move(lines), &Model::confirmationLinesChanged);

    // Categories without items are refilled too, so rows from an earlier scan do not linger in a
    // list that is not shown. The index is the category's numeric value, which therefore has to
    // match its place in allCases.
    for (const PrivacyCategory category : PrivacyCategories::allCases) {
        std::vector<PrivacyTraceRow> rows;
        for (const PrivacyItem& item : Presenter::itemsOf(items, category))
            rows.push_back(Presenter::row(item, selected.contains(item.id)));
        m_rows[std::size_t(category)]->setRows(rows);
    }
    // Built after the rows, so a section that appears already points to a filled list.
    std::vector<PrivacyTraceSection> sections;
    for (const PrivacyCategory category : Presenter::shownSections(items))
        sections.push_back({PrivacyCategories::rawValue(category), Presenter::sectionTitle(category),
                            m_rows[std::size_t(category)]});
    m_sections->setRows(sections);
}

QString PrivacyCleanerScreenModel::confirmationTitle() const
{
    return Presenter::confirmationTitle();
}

QString PrivacyCleanerScreenModel::confirmationMessage() const
{
    return Presenter::confirmationMessage();
}

QString PrivacyCleanerScreenModel::confirmationAction() const
{
    return Presenter::confirmationAction();
}

QString PrivacyCleanerScreenModel::confirmationCancel() const
{
    return Presenter::confirmationCancel();
}

void PrivacyCleanerScreenModel::appear()
{
    // Coming back to a screen with a list keeps that list and its ticks. If a scan is already
    // under way, the scanner ignores the call.
    if (m_scanner && m_scanner->items().empty())
        m_scanner->scan();
}

void PrivacyCleanerScreenModel::setSelected(const QString& id, bool selected)
{
    if (!m_scanner)
        return;
    // Works on a copy and hands the whole set back, so the scanner can compare it with its own.
    // Ticking an item that is already ticked changes nothing and sends no signal.
    QSet<QString> ids = m_scanner->selectedItemIDs();
    if (selected)
        ids.insert(id);
    else
        ids.remove(id);
    m_scanner->setSelectedItemIDs(std::move(ids));
}

void PrivacyCleanerScreenModel::selectRecommended()
{
    if (m_scanner)
        m_scanner->setSelectedItemIDs(PrivacyScanner::safeDefaultIDs(m_scanner->items()));
}

void PrivacyCleanerScreenModel::toggleAll()
{
    if (m_scanner)
        m_scanner->setSelectedItemIDs(Presenter::allOrNone(m_scanner->items(), m_scanner->selectedItemIDs()));
}

void PrivacyCleanerScreenModel::refresh()
{
    // Unlike appear, this scans even when a list is present; the scan's end then replaces the
    // user's ticks with the default selection.
    if (m_scanner)
        m_scanner->scan();
}

void PrivacyCleanerScreenModel::clean()
{
    // No items are passed along: the scanner cleans what its own selection holds at this moment.
    if (m_scanner)
        m_scanner->cleanSelected();
}

} // namespace zelvix
