/*
 * Carries the values that one extension card shows, as a QML value type with no logic of its own.
 * `PrivacyHubPresenters::browserExtensionsSection` default-constructs an item, fills it field by
 * field and appends it to the section's `cards`, which `PrivacyHubExtensionCardRows` can hold as
 * rows.
 */
#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One browser extension's card: its name, version and browser, the suspicion, the description
/// (`hasDescription`), the permission chips and the count of those left out
/// (`hasMorePermissionsText`), the reasons and the folder it lives in.
struct PrivacyHubExtensionCardItem
{
    // The macro leaves the access level private, so the `public:` after the properties is needed
    // for presenters to reach the fields.
    Q_GADGET
    QML_VALUE_TYPE(privacyHubExtensionCard)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconColor MEMBER iconColor CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString versionText MEMBER versionText CONSTANT)
    Q_PROPERTY(QString browserLabel MEMBER browserLabel CONSTANT)
    Q_PROPERTY(bool isSuspicious MEMBER isSuspicious CONSTANT)
    Q_PROPERTY(QString description MEMBER description CONSTANT)
    Q_PROPERTY(bool hasDescription MEMBER hasDescription CONSTANT)
    Q_PROPERTY(bool showsPermissionRow MEMBER showsPermissionRow CONSTANT)
    Q_PROPERTY(bool hasFullWebAccess MEMBER hasFullWebAccess CONSTANT)
    Q_PROPERTY(QStringList permissionChips MEMBER permissionChips CONSTANT)
    Q_PROPERTY(QString morePermissionsText MEMBER morePermissionsText CONSTANT)
    Q_PROPERTY(bool hasMorePermissionsText MEMBER hasMorePermissionsText CONSTANT)
    Q_PROPERTY(QStringList reasons MEMBER reasons CONSTANT)
    Q_PROPERTY(QString directoryPath MEMBER directoryPath CONSTANT)

public:
    QString icon;
    QColor iconColor;
    QString name;
    QString versionText;
    QString browserLabel;
    bool isSuspicious = false;
    QString description;
    // Set together with `description`: a description that is present but empty still gives true.
    bool hasDescription = false;
    bool showsPermissionRow = false;
    bool hasFullWebAccess = false;
    QStringList permissionChips;
    QString morePermissionsText;
    // False goes with an empty `morePermissionsText`, since one `setOptional` call writes both.
    bool hasMorePermissionsText = false;
    QStringList reasons;
    QString directoryPath;

    // Compares all the fields, and the section item's own defaulted comparison relies on it for
    // its `cards`.
    friend bool operator==(const PrivacyHubExtensionCardItem&, const PrivacyHubExtensionCardItem&) = default;
};

} // namespace zelvix
