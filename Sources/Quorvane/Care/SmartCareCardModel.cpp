#include "SmartCareCardModel.h"

#include "shared/NotifyingBatch.h"
#include "SmartCareScanner.h"

namespace zelvix {

SmartCareCardModel::SmartCareCardModel(QObject* parent)
    : SmartCareCardModel(SmartCareScanner::shared(), parent)
{
}

SmartCareCardModel::SmartCareCardModel(SmartCareScanner& scanner, QObject* parent)
    : QObject(parent), m_scanner(scanner)
{
    for (auto signal : {&SmartCareScanner::stateChanged, &SmartCareScanner::cleanupWastedBytesChanged,
                        &SmartCareScanner::threatsCountChanged, &SmartCareScanner::hungAppsCountChanged,
                        &SmartCareScanner::reclaimableMemoryBytesChanged, &SmartCareScanner::detailsChanged})
        connect(&scanner, signal, this, &SmartCareCardModel::refresh);
    refresh();
}

void SmartCareCardModel::setDetailsExpanded(bool expanded)
{
    if (m_isDetailsExpanded == expanded)
        return;
    m_isDetailsExpanded = expanded;
    emit isDetailsExpandedChanged();
    refresh();
}

void SmartCareCardModel::startScan()
{
    m_scanner.startSmartScan();
}

void SmartCareCardModel::runCare()
{
    m_scanner.runFullCare();
}

void SmartCareCardModel::scanAgain()
{
    m_scanner.reset();
    m_scanner.startSmartScan();
}

void SmartCareCardModel::refresh()
{
    SmartCareFigures figures{m_scanner.state(),        m_scanner.cleanupWastedBytes(),
                             m_scanner.threatsCount(), m_scanner.hungAppsCount(),
                             m_scanner.details(),      m_scanner.unresponsiveApplications()};
    SmartCareCard card = SmartCarePresenter::card(figures, m_isDetailsExpanded);
    NotifyingBatch batch(this);
    batch.assign(m_card.cleanupValue, std::move(card.cleanupValue), &SmartCareCardModel::cleanupValueChanged);
    batch.assign(m_card.guardValue, std::move(card.guardValue), &SmartCareCardModel::guardValueChanged);
    batch.assign(m_card.guardTint, std::move(card.guardTint), &SmartCareCardModel::guardColorChanged);
    batch.assign(m_card.perfValue, std::move(card.perfValue), &SmartCareCardModel::perfValueChanged);
    batch.assign(m_card.isScanning, std::move(card.isScanning), &SmartCareCardModel::isScanningChanged);
    batch.assign(m_card.showsDetailsButton, std::move(card.showsDetailsButton), &SmartCareCardModel::showsDetailsButtonChanged);
    batch.assign(m_card.detailsToggleText, std::move(card.detailsToggleText), &SmartCareCardModel::detailsToggleTextChanged);
    batch.assign(m_card.detailsChevron, std::move(card.detailsChevron), &SmartCareCardModel::detailsChevronChanged);
    batch.assign(m_card.showsPanel, std::move(card.showsPanel), &SmartCareCardModel::showsPanelChanged);
    batch.assign(m_card.badges, std::move(card.badges), &SmartCareCardModel::badgesChanged);
    batch.assign(m_card.action, std::move(card.action), &SmartCareCardModel::actionChanged);
    batch.assign(m_card.runText, std::move(card.runText), &SmartCareCardModel::runTextChanged);
    batch.assign(m_card.progressText, std::move(card.progressText), &SmartCareCardModel::progressTextChanged);
    batch.assign(m_card.completedText, std::move(card.completedText), &SmartCareCardModel::completedTextChanged);
    batch.assign(m_card.closedAppsText, std::move(card.closedAppsText), &SmartCareCardModel::closedAppsTextChanged);
    batch.assign(m_card.confirmMessage, std::move(card.confirmMessage), &SmartCareCardModel::confirmMessageChanged);
    batch.assign(m_card.confirmQuitApps, std::move(card.confirmQuitApps), &SmartCareCardModel::confirmQuitAppsChanged);
    batch.notify();
}

} // namespace zelvix
