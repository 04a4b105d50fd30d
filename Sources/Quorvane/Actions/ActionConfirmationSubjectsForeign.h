#pragma once

#include "actions/ActionConfirmationSubject.h"

#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// Registers `ActionConfirmationSubjects` with QML under that name: the namespace needs Qt Core alone, so the
/// libraries below the screens can hold it, and it cannot declare itself.
namespace ActionConfirmationSubjectsForeign {
Q_NAMESPACE
QML_FOREIGN_NAMESPACE(zelvix::ActionConfirmationSubjects)
QML_NAMED_ELEMENT(ActionConfirmationSubjects)
} // namespace ActionConfirmationSubjectsForeign

} // namespace zelvix
