#pragma once

#include "cleanup/ClutterFileItem.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// One entry's row on the desktop clutter tab, a role each (`RecordList`).
struct ClutterRow
{
    Q_GADGET
    /// The entry's position in the whole list, whatever the filter hides: what the row's
    /// buttons hand back.
    Q_PROPERTY(int position MEMBER position CONSTANT)
    Q_PROPERTY(QString clutterId MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString locationName MEMBER locationName CONSTANT)
    Q_PROPERTY(QString ageText MEMBER ageText CONSTANT)
    Q_PROPERTY(QString sizeText MEMBER sizeText CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(bool isSelected MEMBER isSelected CONSTANT)

public:
    int position = 0;
    QString id;
    QString name;
    QString locationName;
    QString ageText;
    QString sizeText;
    QString symbol;
    bool isSelected = false;

    bool operator==(const ClutterRow&) const = default;
};

/// A kind filter pill of the desktop clutter tab.
struct ClutterFilterPill
{
    Q_GADGET
    QML_VALUE_TYPE(clutterFilterPill)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// The kind's case name, empty for all (for object names).
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString title;
    QString kind;
    bool selected = false;
    /// What choosing the pill filters by; none for all.
    std::optional<ClutterKind> filter;

    bool operator==(const ClutterFilterPill&) const = default;
};

/// One row of the tab's filter pills.
struct ClutterPillRow
{
    Q_GADGET
    QML_VALUE_TYPE(clutterPillRow)
    Q_PROPERTY(QList<zelvix::ClutterFilterPill> pills MEMBER pills CONSTANT)

public:
    QList<ClutterFilterPill> pills;

    bool operator==(const ClutterPillRow&) const = default;
};

} // namespace zelvix
