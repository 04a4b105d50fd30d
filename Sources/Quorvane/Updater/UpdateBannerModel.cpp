#include "UpdateBannerModel.h"

#include "Settings.h"
#include "UpdateBannerPresenter.h"
#include "UpdateChecker.h"
#include "UrlOpener.h"

namespace zelvix {

using UpdateBannerPresenter::CardState;

UpdateBannerModel::UpdateBannerModel(QObject* parent)
    : UpdateBannerModel(UpdateChecker::shared(), Settings::shared(), UrlOpener::system(), parent)
{
}

UpdateBannerModel::UpdateBannerModel(UpdateChecker& checker, Settings& settings, UrlOpener& opener,
                                     QObject* parent)
    : QObject(parent), m_checker(&checker), m_settings(&settings), m_opener(&opener)
{
    connect(&checker, &UpdateChecker::stateChanged, this, &UpdateBannerModel::refresh);
    connect(&settings, &Settings::skippedUpdateVersionChanged, this, &UpdateBannerModel::refresh);
    connect(&settings, &Settings::languageChanged, this, &UpdateBannerModel::changed);
    refresh();
}

void UpdateBannerModel::refresh()
{
    m_offer = m_checker ? m_checker->availableUpdate() : std::nullopt;
    emit changed();
}

namespace {

CardState stateOf(const UpdateChecker* checker)
{
    if (!checker)
        return CardState::offer;
    return UpdateBannerPresenter::cardState(checker->isUpdating(), checker->updateProgress().has_value(),
                                            checker->updateError().has_value());
}

} // namespace

QString UpdateBannerModel::title() const
{
    return m_offer ? UpdateBannerPresenter::title(m_offer->version) : QString();
}

QStringList UpdateBannerModel::notes() const
{
    return m_offer ? UpdateBannerPresenter::notes(*m_offer) : QStringList();
}

UpdateBannerModel::Stage UpdateBannerModel::state() const
{
    switch (stateOf(m_checker)) {
    case CardState::offer:
        return Stage::Offer;
    case CardState::updating:
        return Stage::Updating;
    case CardState::failed:
        return Stage::Failed;
    case CardState::starting:
        return Stage::Starting;
    }
    return Stage::Offer;
}

bool UpdateBannerModel::hintVisible() const
{
    return stateOf(m_checker) == CardState::offer;
}

bool UpdateBannerModel::closeEnabled() const
{
    return !m_checker || !m_checker->isUpdating();
}

bool UpdateBannerModel::actionsEnabled() const
{
    return UpdateBannerPresenter::actionsEnabled(stateOf(m_checker));
}

bool UpdateBannerModel::showsBar() const
{
    return m_checker && m_checker->updateProgress() &&
           m_checker->updateProgress()->stage == UpdateProgress::Stage::downloading;
}

double UpdateBannerModel::barValue() const
{
    return showsBar() ? UpdateBannerPresenter::barValue(m_checker->updateProgress()->fraction) : 0;
}

QString UpdateBannerModel::progressText() const
{
    return m_checker && m_checker->updateProgress()
               ? UpdateBannerPresenter::stageText(*m_checker->updateProgress())
               : QString();
}

QString UpdateBannerModel::widestProgressText() const
{
    return UpdateBannerPresenter::widestStageText();
}

QString UpdateBannerModel::errorText() const
{
    return m_checker ? m_checker->updateError().value_or(QString()) : QString();
}

void UpdateBannerModel::update()
{
    if (m_checker)
        m_checker->performUpdate([](const UpdateProgress&) {}, [](const std::optional<QString>&) {});
}

void UpdateBannerModel::skip()
{
    if (m_offer && m_settings)
        m_settings->setSkippedUpdateVersion(m_offer->version);
}

void UpdateBannerModel::openChangelog()
{
    if (m_offer)
        m_opener->open(m_offer->changelogURL);
}

void UpdateBannerModel::openDownload()
{
    if (m_offer)
        m_opener->open(m_offer->downloadURL);
}

} // namespace zelvix
