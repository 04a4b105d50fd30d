#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The details toggle's symbol and title for its state.
struct DetailsToggleContent
{
    Q_GADGET
    QML_VALUE_TYPE(detailsToggleContent)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)

public:
    QString symbol;
    QString title;

    friend bool operator==(const DetailsToggleContent&, const DetailsToggleContent&) = default;
};

} // namespace zelvix
