#pragma once

#include "details/DetailPanelKind.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class DashboardState;

/// What one root view of the detail flyout shows and how it asks to close (the QML type
/// `DetailFlyoutContent`, made by the flyout's window for each page it builds). Main thread.
class DetailFlyoutContent : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the detail flyout's window")
    Q_MOC_INCLUDE("DashboardState.h")
    Q_PROPERTY(zelvix::DetailPanelKinds::DetailPanelKind kind READ kind CONSTANT)
    /// The dashboard state the page reads; null when none was given, it has gone, or what
    /// was given is no dashboard state.
    Q_PROPERTY(zelvix::DashboardState* viewModel READ dashboardState CONSTANT)
    /// The page's QML file.
    Q_PROPERTY(QUrl pageSource READ pageSource CONSTANT)

public:
    DetailFlyoutContent(DetailPanelKind kind, QObject* viewModel, QObject* parent = nullptr);

    DetailPanelKind kind() const { return m_kind; }
    QObject* viewModel() const { return m_viewModel; }
    DashboardState* dashboardState() const;
    QUrl pageSource() const;

    /// The close button was pressed.
    Q_INVOKABLE void close();

signals:
    void closeRequested();

private:
    DetailPanelKind m_kind;
    QPointer<QObject> m_viewModel;
};

} // namespace zelvix
