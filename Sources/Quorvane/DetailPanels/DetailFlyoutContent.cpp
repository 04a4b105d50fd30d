/*
 * Gives a page's QML its kind, source and state; the state sits behind a guarded pointer and is
 * cast at each read, so a destroyed object reads as null.
 */
#include "DetailFlyoutContent.h"

#include "DashboardState.h"
#include "details/DetailPanelPages.h"

namespace zelvix {

DetailFlyoutContent::DetailFlyoutContent(DetailPanelKind kind, QObject* viewModel, QObject* parent)
    : QObject(parent), m_kind(kind), m_viewModel(viewModel)
{
}

DashboardState* DetailFlyoutContent::dashboardState() const
{
    return qobject_cast<DashboardState*>(m_viewModel.data());
}

QUrl DetailFlyoutContent::pageSource() const
{
    return DetailPanelPages::page(m_kind).source;
}

void DetailFlyoutContent::close()
{
    emit closeRequested();
}

} // namespace zelvix
