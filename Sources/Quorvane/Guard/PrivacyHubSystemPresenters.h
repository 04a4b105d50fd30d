#pragma once

#include "GuardDylibAuditItem.h"
#include "GuardProfilesReportItem.h"
#include "GuardQuarantineAuditList.h"
#include "GuardRansomwareAuditItem.h"
#include "GuardSudoersReportItem.h"
#include "GuardSystemExtensionsItem.h"
#include "PrivacyHubDylibSectionItem.h"
#include "PrivacyHubProfilesSectionItem.h"
#include "PrivacyHubQuarantineCardItem.h"
#include "PrivacyHubRansomwareSectionItem.h"
#include "PrivacyHubSudoersSectionItem.h"
#include "PrivacyHubSystemExtensionRowItem.h"
#include "guard/PrivacySection.h"

#include <QList>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The presenters of the Guard privacy hub's system sections for QML (singleton
/// `PrivacyHubSystemPresenters`): each takes the controller's published values (the records in
/// their QML value types) and answers what a section draws as its own value type, tints as
/// colours and an absent text as empty with its `has...` flag off; lists hold the rows' value
/// types. Stateless; main thread.
class PrivacyHubSystemPresenters : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit PrivacyHubSystemPresenters(QObject* parent = nullptr);

    Q_INVOKABLE zelvix::PrivacyHubDylibSectionItem dylibAuditSection(const zelvix::GuardDylibAuditItem& result, bool isLoading) const;
    Q_INVOKABLE zelvix::PrivacyHubProfilesSectionItem profilesSection(const zelvix::GuardProfilesReportItem& report, bool isLoading) const;
    /// `quarantineAuditItems` as cards.
    Q_INVOKABLE QList<zelvix::PrivacyHubQuarantineCardItem> quarantineFileCards(const zelvix::GuardQuarantineAuditList& items) const;
    Q_INVOKABLE zelvix::PrivacyHubRansomwareSectionItem ransomwareSection(const zelvix::GuardRansomwareAuditItem& result) const;
    /// The report's items as rows.
    Q_INVOKABLE QList<zelvix::PrivacyHubSystemExtensionRowItem> systemExtensionRows(const zelvix::GuardSystemExtensionsItem& report) const;
    Q_INVOKABLE zelvix::PrivacyHubSudoersSectionItem sudoersSection(const zelvix::GuardSudoersReportItem& report) const;
    /// Whether this machine has what the section reads; a section without it shows only
    /// "not available on this system". A number that is no section is available.
    Q_INVOKABLE bool isSectionAvailable(zelvix::PrivacySections::PrivacySection section) const;
};

} // namespace zelvix
