#pragma once

#include "GuardDylibAuditItem.h"
#include "GuardProfilesReportItem.h"
#include "GuardQuarantineAuditList.h"
#include "GuardRansomwareAuditItem.h"
#include "GuardSudoersReportItem.h"
#include "GuardSystemExtensionsItem.h"

#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The presenters of the Guard privacy hub's system sections for QML (singleton
/// `PrivacyHubSystemPresenters`): each takes the controller's published values (the records in
/// their QML value types) and answers what a section draws, as maps of the presenter's field names with tints as
/// colours and absent texts as null. Stateless; main thread.
class PrivacyHubSystemPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PrivacyHubSystemPresenters(QObject* parent = nullptr);

    /// { title, isLoading, summary (null without a result: { scannedText, verdictText,
    /// verdictColor }), cards, emptyText }.
    Q_INVOKABLE QVariantMap dylibAuditSection(const zelvix::GuardDylibAuditItem& result, bool isLoading) const;
    /// { summary (null without a report: { detailText, statusText, statusColor }), pills,
    /// cards, showsCleanCard, cleanText }.
    Q_INVOKABLE QVariantMap profilesSection(const zelvix::GuardProfilesReportItem& report, bool isLoading) const;
    /// `quarantineAuditItems` as cards: { fileUrl, isSuspicious, icon, iconColor, fileName,
    /// signature, agentText, originText, reasonLines }.
    Q_INVOKABLE QVariantList quarantineFileCards(const zelvix::GuardQuarantineAuditList& items) const;
    /// { rows: [{ fileName, indicatorLabel, details }], showsCleanCard, scannedText }.
    Q_INVOKABLE QVariantMap ransomwareSection(const zelvix::GuardRansomwareAuditItem& result) const;
    /// The report's items as rows: { isSuspicious, icon, suspicionColor, name, kindLabel,
    /// bundleIdentifier, reasonLines, signature }.
    Q_INVOKABLE QVariantList systemExtensionRows(const zelvix::GuardSystemExtensionsItem& report) const;
    /// { rows: [{ issue, details }], showsCompliantCard }.
    Q_INVOKABLE QVariantMap sudoersSection(const zelvix::GuardSudoersReportItem& report) const;
};

} // namespace zelvix
