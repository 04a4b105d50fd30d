#pragma once

#include "JsonWriter.h"

#include <QString>

namespace zelvix {

/// Where a decoder stands in the document and which date form the document uses.
/// Passed down to nested decoders so that an error names the full path of the fault.
struct GuardDecodingContext
{
    /// Dotted keys and indices from the root ("evidence.codeSigning"); empty at the root.
    QString codingPath;
    /// The form dates are written in (seconds since 2001-01-01 unless a file says otherwise).
    platform::JsonDateForm dateForm = platform::JsonDateForm::referenceSeconds;

    /// The context of a member of the current object.
    GuardDecodingContext member(const QString& key) const
    {
        return {codingPath.isEmpty() ? key : codingPath + QLatin1Char('.') + key, dateForm};
    }
    /// The context of an element of the current array.
    GuardDecodingContext element(qsizetype index) const
    {
        return {codingPath + QLatin1Char('[') + QString::number(index) + QLatin1Char(']'), dateForm};
    }
};

} // namespace zelvix
