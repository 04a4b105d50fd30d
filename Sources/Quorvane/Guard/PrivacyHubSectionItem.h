#pragma once

#include "guard/PrivacySection.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One section of the privacy hub as a bar button, a quick-menu entry or an overview tile
/// draws it: the section and its case name ("usbMountSentry", which names the button), titles
/// and symbol, and whether it is lit there (the bar and the menu light the shown section; the
/// overview outlines it).
struct PrivacyHubSectionItem
{
    Q_GADGET
    QML_VALUE_TYPE(privacyHubSection)
    Q_PROPERTY(zelvix::PrivacySections::PrivacySection section MEMBER section CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString shortTitle MEMBER shortTitle CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    PrivacySection section = PrivacySection::hardware;
    QString name;
    QString title;
    QString shortTitle;
    QString subtitle;
    QString icon;
    bool selected = false;

    friend bool operator==(const PrivacyHubSectionItem&, const PrivacyHubSectionItem&) = default;
};

} // namespace zelvix
