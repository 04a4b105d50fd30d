/*
 * Keeps the memory page's properties in step with the dashboard state. Memory, process and
 * language changes go through `scheduleUpdate`, while a new state or locale calls `update` at
 * once. `update` has `contentOf` build a complete page from the current sample, then moves it
 * field by field into `m_content`, handing over each property's own change signal.
 */
#include "MemoryPageModel.h"

#include "details/DetailFormat.h"
#include "MemoryDetailPresenter.h"
#include "details/PageProperty.h"
#include "preferences/Settings.h"
#include "texts/Text.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace zelvix {

MemoryPageModel::MemoryPageModel(QObject* parent) : QObject(parent)
{
    connect(&Settings::shared(), &Settings::languageChanged, this, &MemoryPageModel::scheduleUpdate);
}

MemoryPageContent MemoryPageModel::contentOf(const std::optional<MemoryStats>& memory,
                                             const QList<DashboardProcessItem>& topProcesses, const QLocale& locale)
{
    MemoryPageContent page;
    page.hasSample = memory.has_value();
    // Leaves the other fields at their defaults, so losing the sample or the state clears the old
    // figures as well.
    if (!memory)
        return page;
    const MemoryStats& s = *memory;
    const double f = MemoryDetailPresenter::usedFraction(s);
    const QString total = MemoryDetailPresenter::bytes(s.totalBytes);
    // Capped before the cast because `splitBytes` is given a signed count, and a huge unsigned one
    // would turn negative.
    const DetailFormat::SplitBytes available = DetailFormat::splitBytes(
        std::int64_t(std::min<std::uint64_t>(s.availableBytes, std::numeric_limits<std::int64_t>::max())),
        platform::ByteCountStyle::memory);
    std::vector<ProcessInfoEntry> top;
    top.reserve(std::size_t(topProcesses.size()));
    // Keeps the incoming order, since `consumerSegments` gives arcs only to the first four
    // entries.
    for (const DashboardProcessItem& row : topProcesses)
        top.push_back(row.entry());
    QList<MemoryRowItem> rows;
    for (const MemoryStructureRow& row : MemoryDetailPresenter::structureRows(s))
        rows.push_back({row.title, MemoryDetailPresenter::bytes(row.bytes), row.color, row.showsPurge});
    page.subtitle = total;
    page.fraction = f;
    page.usageColor = MemoryDetailPresenter::usageColor(f);
    // Label, colour, fraction and usage card all derive from the same sample, so they cannot
    // contradict each other.
    page.ringLabel = DetailFormat::percentInt(f);
    page.availableValue = available.value;
    page.availableUnit = available.unit;
    page.availableCaption = t("detailAvailableFromCaption"_key, total);
    page.rows = rows;
    page.segments = MemoryDetailPresenter::consumerSegments(s, top);
    page.usageCard = MemoryDetailPresenter::usageCard(s);
    page.pressureCard = MemoryDetailPresenter::pressureCard(s);
    // Without graphics figures `page.gpu` stays default-built, with `available` false.
    if (s.gpuStats)
        page.gpu = MemoryDetailPresenter::gpuFigures(*s.gpuStats, locale);
    page.compressionCard = MemoryDetailPresenter::compressionCard(s);
    page.swapCard = MemoryDetailPresenter::swapCard(s);
    return page;
}

void MemoryPageModel::setViewModel(DashboardState* state)
{
    if (m_state == state)
        return;
    // Drops all links from the old state to this model, or its changes would keep scheduling
    // updates. The language connection has another sender and survives.
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (state) {
        connect(state, &DashboardState::memoryChanged, this, &MemoryPageModel::scheduleUpdate);
        connect(state, &DashboardState::topProcessesChanged, this, &MemoryPageModel::scheduleUpdate);
    }
    // Handlers of this signal still see the previous figures, because `m_content` changes only in
    // the `update` that follows.
    emit viewModelChanged();
    // A page shows its figures from its first frame.
    update();
}

void MemoryPageModel::setLocale(const QLocale& locale)
{
    // Within `contentOf` the locale reaches only the graphics load text.
    m_locale = locale;
    update();
}

void MemoryPageModel::scheduleUpdate()
{
    PageProperty::updateOnce(this, m_updatePending, &MemoryPageModel::update);
}

void MemoryPageModel::update()
{
    // Cleared before the properties change, so a change raised by one of their handlers does not
    // find an update still marked as pending.
    m_updatePending = false;
    // A null state takes the same path as a missing sample and yields the empty page.
    const MemoryPageContent next =
        m_state ? contentOf(m_state->memoryValue().optionalRecord(), m_state->topProcessesValue(), m_locale)
                : contentOf(std::nullopt, {}, m_locale);
    MemoryPageContent& c = m_content;
    using M = MemoryPageModel;
    // A field added to `MemoryPageContent` needs its own line here, or `m_content` keeps its old
    // value. Keep new lines above the one for `hasSample`.
    PageProperty::take(this, c.subtitle, next.subtitle, &M::subtitleChanged);
    PageProperty::take(this, c.fraction, next.fraction, &M::fractionChanged);
    PageProperty::take(this, c.usageColor, next.usageColor, &M::usageColorChanged);
    PageProperty::take(this, c.ringLabel, next.ringLabel, &M::ringLabelChanged);
    PageProperty::take(this, c.availableValue, next.availableValue, &M::availableValueChanged);
    PageProperty::take(this, c.availableUnit, next.availableUnit, &M::availableUnitChanged);
    PageProperty::take(this, c.availableCaption, next.availableCaption, &M::availableCaptionChanged);
    PageProperty::take(this, c.rows, next.rows, &M::rowsChanged);
    PageProperty::take(this, c.segments, next.segments, &M::segmentsChanged);
    PageProperty::take(this, c.usageCard, next.usageCard, &M::usageCardChanged);
    PageProperty::take(this, c.pressureCard, next.pressureCard, &M::pressureCardChanged);
    PageProperty::take(this, c.gpu, next.gpu, &M::gpuChanged);
    PageProperty::take(this, c.compressionCard, next.compressionCard, &M::compressionCardChanged);
    PageProperty::take(this, c.swapCard, next.swapCard, &M::swapCardChanged);
    // Last, so a page that starts showing its figures finds them all in place.
    PageProperty::take(this, c.hasSample, next.hasSample, &M::hasSampleChanged);
}

} // namespace zelvix
