#pragma once

#include "PrivacyHubDylibCardItem.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The library injection section: its title, whether an audit runs, the summary (`hasSummary`,
/// absent without a result), the cards (`PrivacyHubDylibCardItem`), the text without any and the
/// note on other users' programs.
struct PrivacyHubDylibSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubDylibSection)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(bool hasSummary MEMBER hasSummary CONSTANT)
    Q_PROPERTY(QString summaryScannedText MEMBER summaryScannedText CONSTANT)
    Q_PROPERTY(QString summaryVerdictText MEMBER summaryVerdictText CONSTANT)
    Q_PROPERTY(QColor summaryVerdictColor MEMBER summaryVerdictColor CONSTANT)
    Q_PROPERTY(QList<zelvix::PrivacyHubDylibCardItem> cards MEMBER cards CONSTANT)
    Q_PROPERTY(QString emptyText MEMBER emptyText CONSTANT)
    Q_PROPERTY(QString notExaminedText MEMBER notExaminedText CONSTANT)
    Q_PROPERTY(bool hasNotExaminedText MEMBER hasNotExaminedText CONSTANT)

public:
    QString title;
    bool isLoading = false;
    bool hasSummary = false;
    QString summaryScannedText;
    QString summaryVerdictText;
    QColor summaryVerdictColor;
    QList<PrivacyHubDylibCardItem> cards;
    QString emptyText;
    QString notExaminedText;
    bool hasNotExaminedText = false;

    friend bool operator==(const PrivacyHubDylibSectionItem&, const PrivacyHubDylibSectionItem&) = default;
};

} // namespace zelvix
