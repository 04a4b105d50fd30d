#pragma once

#include "RecordListModel.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One section of the privacy cleaner's list: a category that has traces.
struct PrivacyTraceSection
{
    Q_GADGET
    QML_VALUE_TYPE(privacyTraceSection)
    /// The category's raw value.
    Q_PROPERTY(QString categoryId MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// Its traces, `PrivacyTraceRow`s: the category's own list, kept by the screen model, so a
    /// tick changes one row of it.
    Q_PROPERTY(zelvix::RecordListModel* items MEMBER items CONSTANT)

public:
    QString id;
    QString title;
    RecordListModel* items = nullptr;

    friend bool operator==(const PrivacyTraceSection&, const PrivacyTraceSection&) = default;
};

} // namespace zelvix
