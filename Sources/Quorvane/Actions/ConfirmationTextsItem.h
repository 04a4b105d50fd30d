/*
 * Carries a confirmation's four texts to QML as one read-only value, filled by
 * `ActionsPresenter::confirmationTexts`.
 */
#pragma once

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The texts of a confirmation; all empty for no subject.
struct ConfirmationTextsItem
{
    Q_GADGET
    QML_VALUE_TYPE(confirmationTexts)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString message MEMBER message CONSTANT)
    Q_PROPERTY(QString confirmTitle MEMBER confirmTitle CONSTANT)
    Q_PROPERTY(QString cancelTitle MEMBER cancelTitle CONSTANT)

public:
    // That method fills the fields by position, and all four are strings, so reordering them would
    // swap texts without an error.
    QString title;
    QString message;
    QString confirmTitle;
    QString cancelTitle;

    friend bool operator==(const ConfirmationTextsItem&, const ConfirmationTextsItem&) = default;
};

} // namespace zelvix
