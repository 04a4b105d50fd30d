#pragma once

#include "PrivacyHubSectionItem.h"

#include <QList>
#include <QMetaType>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One row of the privacy hub's sub-section bar: at most four sections, the shown one lit.
struct PrivacyHubSectionRowItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubSectionRow)
    Q_PROPERTY(QList<zelvix::PrivacyHubSectionItem> sections MEMBER sections CONSTANT)

public:
    QList<PrivacyHubSectionItem> sections;

    friend bool operator==(const PrivacyHubSectionRowItem&, const PrivacyHubSectionRowItem&) = default;
};

} // namespace zelvix
