#pragma once


#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One shot of a series card: what its tile shows and the id its actions take.
struct SimilarShotItem
{
    Q_GADGET
    QML_VALUE_TYPE(similarShotItem)
    Q_PROPERTY(QString shotId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    /// The picture's file URL; empty when it cannot be shown.
    Q_PROPERTY(QString url MEMBER url CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(bool isBest MEMBER isBest CONSTANT)

public:
    QString id;
    QString name;
    QString path;
    QString url;
    QString sizeText;
    bool isBest = false;

    friend bool operator==(const SimilarShotItem&, const SimilarShotItem&) = default;
};

/// One series card. The shots selected for the Trash are a field of their own, so a click
/// changes that field and the total alone and the tiles stay as they are.
struct SimilarPhotoGroupItem
{
    Q_GADGET
    QML_VALUE_TYPE(similarPhotoGroupItem)
    Q_PROPERTY(QString groupId MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// The size of the selected shots.
    Q_PROPERTY(QString wastedText MEMBER wastedText CONSTANT)
    /// Oldest first.
    Q_PROPERTY(QList<zelvix::SimilarShotItem> items MEMBER items CONSTANT)
    Q_PROPERTY(QStringList selectedShotIds MEMBER selectedShotIds CONSTANT)

public:
    QString id;
    QString title;
    QString wastedText;
    QList<SimilarShotItem> items;
    QStringList selectedShotIds;

    friend bool operator==(const SimilarPhotoGroupItem&, const SimilarPhotoGroupItem&) = default;
};

} // namespace zelvix
