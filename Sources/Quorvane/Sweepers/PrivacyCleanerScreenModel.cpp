#include "PrivacyCleanerScreenModel.h"

#include "PrivacyCleanerPresenter.h"
#include "PrivacyScanner.h"

namespace zelvix {

namespace Presenter = PrivacyCleanerPresenter;

PrivacyCleanerScreenModel::PrivacyCleanerScreenModel(QObject* parent) : QObject(parent) {}

void PrivacyCleanerScreenModel::setScanner(PrivacyScanner* scanner)
{
    if (scanner == m_scanner)
        return;
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
    m_scanner = scanner;
    if (scanner) {
        for (const auto signal : {&PrivacyScanner::isScanningChanged, &PrivacyScanner::isCleaningChanged,
                                  &PrivacyScanner::itemsChanged, &PrivacyScanner::selectedItemIDsChanged,
                                  &PrivacyScanner::resultChanged})
            m_connections.append(connect(scanner, signal, this, &PrivacyCleanerScreenModel::changed));
    }
    emit scannerChanged();
    emit changed();
}

bool PrivacyCleanerScreenModel::isScanning() const
{
    return m_scanner && m_scanner->isScanning();
}

bool PrivacyCleanerScreenModel::isCleaning() const
{
    return m_scanner && m_scanner->isCleaning();
}

bool PrivacyCleanerScreenModel::hasItems() const
{
    return m_scanner && !m_scanner->items().empty();
}

QVariantList PrivacyCleanerScreenModel::sections() const
{
    QVariantList sections;
    if (!m_scanner)
        return sections;
    const auto& items = m_scanner->items();
    for (const PrivacyCategory category : Presenter::shownSections(items)) {
        QVariantList rows;
        for (const PrivacyItem& item : Presenter::itemsOf(items, category)) {
            rows.append(QVariantMap{
                {QStringLiteral("id"), item.id},
                {QStringLiteral("appName"), item.appName},
                {QStringLiteral("icon"), item.icon},
                {QStringLiteral("sizeText"), Presenter::sizeText(item.sizeBytes)},
                {QStringLiteral("countText"), Presenter::countText(item.count)},
                {QStringLiteral("isSafeDefault"), item.isSafeDefault},
                {QStringLiteral("selected"), m_scanner->selectedItemIDs().contains(item.id)},
            });
        }
        sections.append(QVariantMap{
            {QStringLiteral("category"), PrivacyCategories::rawValue(category)},
            {QStringLiteral("title"), Presenter::sectionTitle(category)},
            {QStringLiteral("items"), rows},
        });
    }
    return sections;
}

bool PrivacyCleanerScreenModel::hasSelection() const
{
    return m_scanner && !Presenter::selectedItems(m_scanner->items(), m_scanner->selectedItemIDs()).empty();
}

QString PrivacyCleanerScreenModel::allOrNoneTitle() const
{
    return Presenter::allOrNoneTitle(m_scanner && Presenter::allSelected(m_scanner->items(), m_scanner->selectedItemIDs()));
}

bool PrivacyCleanerScreenModel::showsSelectionButtons() const
{
    return m_scanner && Presenter::showsSelectionButtons(m_scanner->items().size(), isScanning() || isCleaning());
}

QString PrivacyCleanerScreenModel::selectionSummary() const
{
    const int count =
        m_scanner ? int(Presenter::selectedItems(m_scanner->items(), m_scanner->selectedItemIDs()).size()) : 0;
    return Presenter::selectionSummary(count);
}

QString PrivacyCleanerScreenModel::selectionTotal() const
{
    return Presenter::sizeText(m_scanner ? Presenter::selectionTotal(m_scanner->items(), m_scanner->selectedItemIDs())
                                         : 0);
}

QString PrivacyCleanerScreenModel::actionMessage() const
{
    return m_scanner ? m_scanner->actionMessage().value_or(QString()) : QString();
}

QStringList PrivacyCleanerScreenModel::confirmationLines() const
{
    QStringList lines;
    if (!m_scanner)
        return lines;
    for (const PrivacyItem& item : Presenter::selectedItems(m_scanner->items(), m_scanner->selectedItemIDs()))
        lines.append(Presenter::confirmationLine(item));
    return lines;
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
    if (m_scanner && m_scanner->items().empty())
        m_scanner->scan();
}

void PrivacyCleanerScreenModel::setSelected(const QString& id, bool selected)
{
    if (!m_scanner)
        return;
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
    if (m_scanner)
        m_scanner->scan();
}

void PrivacyCleanerScreenModel::clean()
{
    if (m_scanner)
        m_scanner->cleanSelected();
}

} // namespace zelvix
