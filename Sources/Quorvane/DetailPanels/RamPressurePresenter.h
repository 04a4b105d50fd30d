#pragma once

#include "monitoring/RamPressureDiagnostics.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// One category row of the RAM pressure section.
struct RamPressureRow
{
    Q_GADGET
    QML_VALUE_TYPE(ramPressureRow)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool showsProtectedBadge MEMBER showsProtectedBadge CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString bytesText MEMBER bytesText CONSTANT)
    Q_PROPERTY(bool hasDivider MEMBER hasDivider CONSTANT)

public:
    QString name;
    QString symbol;
    QColor color;
    /// Only the developer-tools row carries "Chronione".
    bool showsProtectedBadge = false;
    /// "12 procesów".
    QString countText;
    QString bytesText;
    /// A rule under every row whose category differs from the last row's.
    bool hasDivider = false;

    friend bool operator==(const RamPressureRow&, const RamPressureRow&) = default;
};

/// The RAM pressure section's rules; its texts are fixed Polish texts.
namespace RamPressurePresenter {

/// Red from 76, orange from 46, else green.
QColor scoreColor(int score);
/// "64/100".
QString scoreText(int score);
QList<RamPressureRow> rows(const RamPressureDiagnostics& diagnostics);
/// The first recommendation only; absent without one.
std::optional<QString> advice(const RamPressureDiagnostics& diagnostics);

} // namespace RamPressurePresenter

} // namespace zelvix
