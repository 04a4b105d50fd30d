#include "SmartCareCardModel.h"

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
    m_card = SmartCarePresenter::card(figures, m_isDetailsExpanded);
    emit changed();
}

} // namespace zelvix
