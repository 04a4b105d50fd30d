#include "UpdateBannerModel.h"

#include "shared/NotifyingBatch.h"
#include "preferences/Settings.h"
#include "updater/UpdateBannerPresenter.h"
#include "updater/UpdateChecker.h"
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
    connect(&settings, &Settings::languageChanged, this, &UpdateBannerModel::refresh);
    refresh();
}

namespace {

CardState stateOf(const UpdateChecker* checker)
{
    if (!checker)
        return CardState::offer;
    return UpdateBannerPresenter::cardState(checker->isUpdating(), checker->updateProgress().has_value(),
                                            checker->updateError().has_value());
}

UpdateBannerModel::Stage stageOf(CardState state)
{
    switch (state) {
    case CardState::offer:
        return UpdateBannerModel::Stage::Offer;
    case CardState::updating:
        return UpdateBannerModel::Stage::Updating;
    case CardState::failed:
        return UpdateBannerModel::Stage::Failed;
    case CardState::starting:
        return UpdateBannerModel::Stage::Starting;
    }
    return UpdateBannerModel::Stage::Offer;
}

bool showsBarOf(const UpdateChecker* checker)
{
    return checker && checker->updateProgress() &&
           checker->updateProgress()->stage == UpdateProgress::Stage::downloading;
}

} // namespace

void UpdateBannerModel::refresh()
{
    m_offer = m_checker ? m_checker->availableUpdate() : std::nullopt;
    const CardState state = stateOf(m_checker);
    const bool bar = showsBarOf(m_checker);
    const std::optional<UpdateProgress> progress =
        m_checker ? m_checker->updateProgress() : std::optional<UpdateProgress>();

    NotifyingBatch batch(this);
    batch.assign(m_offered, m_offer.has_value(), &UpdateBannerModel::offeredChanged);
    batch.assign(m_title, m_offer ? UpdateBannerPresenter::title(m_offer->version) : QString(),
                 &UpdateBannerModel::titleChanged);
    batch.assign(m_notes, m_offer ? UpdateBannerPresenter::notes(*m_offer) : QStringList(),
                 &UpdateBannerModel::notesChanged);
    batch.assign(m_state, stageOf(state), &UpdateBannerModel::stateChanged);
    batch.assign(m_hintVisible, state == CardState::offer, &UpdateBannerModel::hintVisibleChanged);
    batch.assign(m_closeEnabled, !m_checker || !m_checker->isUpdating(),
                 &UpdateBannerModel::closeEnabledChanged);
    batch.assign(m_actionsEnabled, UpdateBannerPresenter::actionsEnabled(state),
                 &UpdateBannerModel::actionsEnabledChanged);
    batch.assign(m_showsBar, bar, &UpdateBannerModel::showsBarChanged);
    batch.assign(m_barValue, bar ? UpdateBannerPresenter::barValue(progress->fraction) : 0.0,
                 &UpdateBannerModel::barValueChanged);
    batch.assign(m_progressText, progress ? UpdateBannerPresenter::stageText(*progress) : QString(),
                 &UpdateBannerModel::progressTextChanged);
    batch.assign(m_widestProgressText, UpdateBannerPresenter::widestStageText(),
                 &UpdateBannerModel::widestProgressTextChanged);
    batch.assign(m_errorText, m_checker ? m_checker->updateError().value_or(QString()) : QString(),
                 &UpdateBannerModel::errorTextChanged);
    batch.notify();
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
