/*
 * Forwards the Trash confirmation and its answers to the screen model, which holds all the state,
 * and repeats the signals that QML bindings here rely on.
 */
#include "LargeFileTrash.h"

#include "LargeFileFinderScreenModel.h"

namespace zelvix {

LargeFileTrash::LargeFileTrash(LargeFileFinderScreenModel& owner) : QObject(&owner), m_owner(owner)
{
    connect(&owner, &LargeFileFinderScreenModel::resultTextChanged, this, &LargeFileTrash::resultTextChanged);
    connect(&owner, &LargeFileFinderScreenModel::confirmingChanged, this, &LargeFileTrash::confirmingChanged);
    // The message and paths are worked out from the selection, so they must be read again when it
    // changes, even while the confirmation is open.
    connect(&owner, &LargeFileFinderScreenModel::selectionChanged, this, &LargeFileTrash::selectionChanged);
}

QString LargeFileTrash::resultText() const
{
    return m_owner.resultText();
}

bool LargeFileTrash::isConfirmingTrash() const
{
    return m_owner.isConfirmingTrash();
}

QString LargeFileTrash::confirmationMessage() const
{
    return m_owner.confirmationMessage();
}

QStringList LargeFileTrash::confirmationPaths() const
{
    return m_owner.confirmationPaths();
}

void LargeFileTrash::requestTrash()
{
    m_owner.requestTrash();
}

void LargeFileTrash::cancelTrash()
{
    m_owner.cancelTrash();
}

void LargeFileTrash::confirmTrash()
{
    m_owner.confirmTrash();
}

} // namespace zelvix
