/*
 * Keeps a copy of the stored allowlist and the state of the field for typing a path. A change to
 * the list goes to the preferences first, then reloadWhitelist() replaces the copy and signals;
 * the copy is not edited on its own. The field's text and visibility share a second signal, so
 * typing does not redraw the list.
 */
#include "GuardAllowlistModel.h"

#include "shared/BackgroundWork.h"
#include "DialogPathPicker.h"
#include "GuardPreferences.h"
#include "guard/VaultAndSettings/GuardSettingsPresenter.h"
#include "texts/Text.h"

namespace zelvix {

GuardAllowlistModel::GuardAllowlistModel(GuardPreferences& preferences, QObject* parent)
    : QObject(parent), m_preferences(preferences), m_whitelistPaths(preferences.whitelistPaths())
{
}

void GuardAllowlistModel::setNewWhitelistPath(const QString& text)
{
    // An unchanged text emits nothing, so a bound field that writes back what it was just given
    // does not set off another round.
    if (text == m_newWhitelistPath)
        return;
    m_newWhitelistPath = text;
    emit whitelistFieldChanged();
}

void GuardAllowlistModel::toggleAddWhitelistField()
{
    m_showAddWhitelistField = !m_showAddWhitelistField;
    emit whitelistFieldChanged();
}

void GuardAllowlistModel::addTypedWhitelistPath()
{
    if (m_newWhitelistPath.isEmpty())
        return;
    // The path has to be stored before the field is cleared, as the field's text is itself the
    // argument.
    m_preferences.addToWhitelist(m_newWhitelistPath);
    reloadWhitelist();
    m_newWhitelistPath.clear();
    m_showAddWhitelistField = false;
    emit whitelistFieldChanged();
}

void GuardAllowlistModel::cancelWhitelistField()
{
    m_showAddWhitelistField = false;
    m_newWhitelistPath.clear();
    emit whitelistFieldChanged();
}

void GuardAllowlistModel::chooseWhitelistPath(QObject* picker)
{
    auto* panel = qobject_cast<DialogPathPicker*>(picker);
    if (!panel)
        return;
    const QFuture<QList<QUrl>> chosen =
        panel->choose(t("guardAllowlistPickerButton"_key), QString(), false);
    // The panel answers later, through the future. The count is tested before the result is read,
    // since result() needs one to be there.
    BackgroundWork::whenDone(chosen, this, [this](QFuture<QList<QUrl>> done) {
        if (done.resultCount() == 0 || done.result().isEmpty())
            return;
        const platform::NativePath path = GuardSettingsPresenter::chosenNativePath(done.result().first());
        if (path.isEmpty())
            return;
        m_preferences.addToWhitelist(path);
        reloadWhitelist();
    });
}

void GuardAllowlistModel::addChosenWhitelistPath(const QString& path)
{
    if (path.isEmpty())
        return;
    m_preferences.addToWhitelist(path);
    reloadWhitelist();
}

void GuardAllowlistModel::removeWhitelistPath(const QString& path)
{
    m_preferences.removeFromWhitelist(path);
    reloadWhitelist();
}

void GuardAllowlistModel::reloadWhitelist()
{
    // Reading the whole list back shows what the preferences hold after the change, including any
    // made elsewhere since the last read.
    m_whitelistPaths = m_preferences.whitelistPaths();
    emit whitelistChanged();
}

} // namespace zelvix
