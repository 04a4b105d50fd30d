#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One vault record as its card draws it (`GuardVaultPresenter`'s texts).
struct GuardVaultCard
{
    Q_GADGET
    QML_VALUE_TYPE(guardVaultCard)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString fileName MEMBER fileName CONSTANT)
    Q_PROPERTY(QString originalPath MEMBER originalPath CONSTANT)
    Q_PROPERTY(QString categoryName MEMBER categoryName CONSTANT)
    Q_PROPERTY(QString threatName MEMBER threatName CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(QString timeText MEMBER timeText CONSTANT)
    Q_PROPERTY(QString sha256 MEMBER sha256 CONSTANT)
    Q_PROPERTY(QString digestText MEMBER digestText CONSTANT)
    Q_PROPERTY(bool canCopyDigest MEMBER canCopyDigest CONSTANT)
    Q_PROPERTY(QString ownerText MEMBER ownerText CONSTANT)
    Q_PROPERTY(QString permissionsText MEMBER permissionsText CONSTANT)
    Q_PROPERTY(QString vaultPath MEMBER vaultPath CONSTANT)
    Q_PROPERTY(QString deleteTitle MEMBER deleteTitle CONSTANT)

public:
    /// The record's id without braces.
    QString id;
    QString fileName;
    QString originalPath;
    QString categoryName;
    QString threatName;
    QString sizeText;
    QString timeText;
    QString sha256;
    QString digestText;
    bool canCopyDigest = false;
    QString ownerText;
    QString permissionsText;
    QString vaultPath;
    /// The title of the one-record deletion's confirmation.
    QString deleteTitle;

    friend bool operator==(const GuardVaultCard&, const GuardVaultCard&) = default;
};

} // namespace zelvix
