#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One live alert of the Guard root's banner as it draws (`GuardRootPresenter::alertRow`):
/// the alert's id and texts, its style, and the file it names (empty: none).
struct GuardBannerAlertItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardBannerAlert)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(double borderOpacity MEMBER borderOpacity CONSTANT)
    Q_PROPERTY(QString severityLabel MEMBER severityLabel CONSTANT)
    Q_PROPERTY(QString path MEMBER path CONSTANT)
    Q_PROPERTY(bool showsQuarantine MEMBER showsQuarantine CONSTANT)

public:
    QString id;
    QString title;
    QString message;
    QString symbol;
    QColor color;
    double borderOpacity = 0;
    QString severityLabel;
    QString path;
    bool showsQuarantine = false;

    friend bool operator==(const GuardBannerAlertItem&, const GuardBannerAlertItem&) = default;
};

} // namespace zelvix
