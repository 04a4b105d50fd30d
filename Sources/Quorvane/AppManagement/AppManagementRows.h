#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One application of the language pruner's list.
struct PrunableAppItem
{
    Q_GADGET
    QML_VALUE_TYPE(prunableAppItem)
    Q_PROPERTY(QString appId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString languageText MEMBER languageText CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString id;
    QString name;
    QString languageText;
    QString sizeText;
    bool selected = false;

    friend bool operator==(const PrunableAppItem&, const PrunableAppItem&) = default;
};

/// One extension of the chosen category.
struct ExtensionRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(extensionRowItem)
    Q_PROPERTY(QString extensionId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)

public:
    QString id;
    QString name;
    QString path;
    QString sizeText;
    QString symbol;

    friend bool operator==(const ExtensionRowItem&, const ExtensionRowItem&) = default;
};

} // namespace zelvix
