#pragma once

#include "GuardDetailRowItem.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One finding's card as it draws (`GuardFindingCardPresenter::card`): its texts and colours, the
/// details' lines (`GuardDetailRowItem` values, while opened) and the matched signatures.
struct GuardFindingCardItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardFindingCard)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QColor severityColor MEMBER severityColor CONSTANT)
    Q_PROPERTY(QString severityLabel MEMBER severityLabel CONSTANT)
    Q_PROPERTY(QString categoryName MEMBER categoryName CONSTANT)
    Q_PROPERTY(QString targetPath MEMBER targetPath CONSTANT)
    Q_PROPERTY(QString signatureText MEMBER signatureText CONSTANT)
    Q_PROPERTY(QString signatureSymbol MEMBER signatureSymbol CONSTANT)
    Q_PROPERTY(QColor signatureColor MEMBER signatureColor CONSTANT)
    Q_PROPERTY(QString ruleLine MEMBER ruleLine CONSTANT)
    Q_PROPERTY(bool showsQuarantine MEMBER showsQuarantine CONSTANT)
    Q_PROPERTY(QString detailsToggleText MEMBER detailsToggleText CONSTANT)
    Q_PROPERTY(QString detailsToggleSymbol MEMBER detailsToggleSymbol CONSTANT)
    Q_PROPERTY(QString sha256 MEMBER sha256 CONSTANT)
    Q_PROPERTY(QList<zelvix::GuardDetailRowItem> detailRows MEMBER detailRows CONSTANT)
    Q_PROPERTY(QStringList matchedStrings MEMBER matchedStrings CONSTANT)

public:
    QString id;
    QString title;
    QColor severityColor;
    QString severityLabel;
    QString categoryName;
    QString targetPath;
    QString signatureText;
    QString signatureSymbol;
    QColor signatureColor;
    /// "Rule: …"; empty where the signature's place names the rule.
    QString ruleLine;
    bool showsQuarantine = false;
    QString detailsToggleText;
    QString detailsToggleSymbol;
    QString sha256;
    QList<GuardDetailRowItem> detailRows;
    QStringList matchedStrings;

    friend bool operator==(const GuardFindingCardItem&, const GuardFindingCardItem&) = default;
};

} // namespace zelvix
