#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A figure split into its number and its unit for the hero tile ("3.2 GB" → "3.2", "GB").
struct HeroValue
{
    Q_GADGET
    QML_VALUE_TYPE(heroValue)
    Q_PROPERTY(QString number MEMBER number CONSTANT)
    Q_PROPERTY(QString unit MEMBER unit CONSTANT)

public:
    QString number;
    QString unit;

    bool operator==(const HeroValue&) const = default;

    /// Splits `value`: trimmed of spaces and tabs (`platform::SpacesAndTabs`, not line breaks)
    /// at both ends; a final "%" is the unit; otherwise the first U+0020 space separates
    /// number and unit; otherwise it is all number.
    static HeroValue parse(const QString& value);
};

} // namespace zelvix
