#pragma once

#include <QObject>

#include <array>

namespace zelvix {

/// What a confirmation asks about (QML: the namespace `ActionConfirmationSubjects`, whose
/// enumeration the maintenance rows and the low-disk banner carry and the dialog asks with).
namespace ActionConfirmationSubjects {
Q_NAMESPACE

/// What would be deleted for good.
enum class Subject {
    trash,
    dockerData,
    simulators,
    localSnapshots,
};
Q_ENUM_NS(Subject)

inline constexpr std::array<Subject, 4> allCases = {Subject::trash, Subject::dockerData, Subject::simulators,
                                                    Subject::localSnapshots};

} // namespace ActionConfirmationSubjects

} // namespace zelvix
