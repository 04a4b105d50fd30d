#pragma once

#include "PrivacyHubProcessCardItem.h"
#include "PrivacyHubStatItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The process tree section: its title, whether an audit runs, the counters (`PrivacyHubStatItem`),
/// the memory total (`hasTotalMemoryText`), the suspicious-only filter, the count, which of the
/// cards (`PrivacyHubProcessCardItem`), the empty card or the no-suspicious card shows, and the
/// note on other users' programs.
struct PrivacyHubProcessSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubProcessSection)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubStatItem> badges MEMBER badges CONSTANT)
    Q_PROPERTY(QString totalMemoryText MEMBER totalMemoryText CONSTANT)
    Q_PROPERTY(bool hasTotalMemoryText MEMBER hasTotalMemoryText CONSTANT)
    Q_PROPERTY(QString filterIcon MEMBER filterIcon CONSTANT)
    Q_PROPERTY(QString filterText MEMBER filterText CONSTANT)
    Q_PROPERTY(bool filterOn MEMBER filterOn CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(bool showsCards MEMBER showsCards CONSTANT)
    Q_PROPERTY(bool showsEmptyCard MEMBER showsEmptyCard CONSTANT)
    Q_PROPERTY(bool showsNoSuspiciousCard MEMBER showsNoSuspiciousCard CONSTANT)
    Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)
    Q_PROPERTY(QString noSuspiciousText MEMBER noSuspiciousText CONSTANT)
    Q_PROPERTY(QString notExaminedText MEMBER notExaminedText CONSTANT)
    Q_PROPERTY(bool hasNotExaminedText MEMBER hasNotExaminedText CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubProcessCardItem> cards MEMBER cards CONSTANT)

public:
    QString title;
    bool isLoading = false;
    QList<PrivacyHubStatItem> badges;
    QString totalMemoryText;
    bool hasTotalMemoryText = false;
    QString filterIcon;
    QString filterText;
    bool filterOn = false;
    QString countText;
    bool showsCards = false;
    bool showsEmptyCard = false;
    bool showsNoSuspiciousCard = false;
    QString emptyText;
    QString noSuspiciousText;
    QString notExaminedText;
    bool hasNotExaminedText = false;
    QList<PrivacyHubProcessCardItem> cards;

    friend bool operator==(const PrivacyHubProcessSectionItem&, const PrivacyHubProcessSectionItem&) = default;
};

} // namespace zelvix
