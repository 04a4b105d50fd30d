#pragma once

#include "SmartCarePresenter.h"
#include "TintColor.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

class SmartCareScanner;

/// The smart care card's state for QML: the presenter's view of the scanner, redrawn on every
/// change of the scanner, and whether the breakdown panel is open (the card's own state,
/// closed whenever the card is made). Main thread.
class SmartCareCardModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cleanupValue READ cleanupValue NOTIFY cleanupValueChanged)
    Q_PROPERTY(QString guardValue READ guardValue NOTIFY guardValueChanged)
    /// The guard card's tint as drawn.
    Q_PROPERTY(QColor guardColor READ guardColor NOTIFY guardColorChanged)
    Q_PROPERTY(QString perfValue READ perfValue NOTIFY perfValueChanged)
    Q_PROPERTY(bool isScanning READ isScanning NOTIFY isScanningChanged)
    Q_PROPERTY(bool showsDetailsButton READ showsDetailsButton NOTIFY showsDetailsButtonChanged)
    Q_PROPERTY(QString detailsToggleText READ detailsToggleText NOTIFY detailsToggleTextChanged)
    Q_PROPERTY(QString detailsChevron READ detailsChevron NOTIFY detailsChevronChanged)
    Q_PROPERTY(bool showsPanel READ showsPanel NOTIFY showsPanelChanged)
    /// Six badges: symbol, title, value, colour.
    Q_PROPERTY(QList<zelvix::SmartCareBadgeItem> badges READ badges NOTIFY badgesChanged)
    /// Which of the card's actions is offered.
    Q_PROPERTY(zelvix::SmartCareActions::Action action READ action NOTIFY actionChanged)
    Q_PROPERTY(QString runText READ runText NOTIFY runTextChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    Q_PROPERTY(QString completedText READ completedText NOTIFY completedTextChanged)
    Q_PROPERTY(QString closedAppsText READ closedAppsText NOTIFY closedAppsTextChanged)
    Q_PROPERTY(QString confirmMessage READ confirmMessage NOTIFY confirmMessageChanged)
    Q_PROPERTY(QString confirmQuitApps READ confirmQuitApps NOTIFY confirmQuitAppsChanged)
    Q_PROPERTY(bool isDetailsExpanded READ isDetailsExpanded WRITE setDetailsExpanded NOTIFY isDetailsExpandedChanged)

public:
    /// A card over the shared scanner.
    explicit SmartCareCardModel(QObject* parent = nullptr);
    /// A card over `scanner`, which must outlive it.
    explicit SmartCareCardModel(SmartCareScanner& scanner, QObject* parent = nullptr);

    const SmartCareCard& card() const { return m_card; }
    QString cleanupValue() const { return m_card.cleanupValue; }
    QString guardValue() const { return m_card.guardValue; }
    Tint guardTint() const { return m_card.guardTint; }
    QColor guardColor() const { return Tints::color(m_card.guardTint); }
    QString perfValue() const { return m_card.perfValue; }
    bool isScanning() const { return m_card.isScanning; }
    bool showsDetailsButton() const { return m_card.showsDetailsButton; }
    QString detailsToggleText() const { return m_card.detailsToggleText; }
    QString detailsChevron() const { return m_card.detailsChevron; }
    bool showsPanel() const { return m_card.showsPanel; }
    QList<SmartCareBadgeItem> badges() const { return m_card.badges; }
    SmartCareAction action() const { return m_card.action; }
    QString runText() const { return m_card.runText; }
    QString progressText() const { return m_card.progressText; }
    QString completedText() const { return m_card.completedText; }
    QString closedAppsText() const { return m_card.closedAppsText; }
    QString confirmMessage() const { return m_card.confirmMessage; }
    QString confirmQuitApps() const { return m_card.confirmQuitApps; }
    bool isDetailsExpanded() const { return m_isDetailsExpanded; }
    void setDetailsExpanded(bool expanded);

    Q_INVOKABLE void startScan();
    /// Runs the care; the card asks first.
    Q_INVOKABLE void runCare();
    /// A new scan after a run: reset, then scan.
    Q_INVOKABLE void scanAgain();
    /// Draws again in the current language.
    Q_INVOKABLE void refresh();

signals:
    void cleanupValueChanged();
    void guardValueChanged();
    void guardColorChanged();
    void perfValueChanged();
    void isScanningChanged();
    void showsDetailsButtonChanged();
    void detailsToggleTextChanged();
    void detailsChevronChanged();
    void showsPanelChanged();
    void badgesChanged();
    void actionChanged();
    void runTextChanged();
    void progressTextChanged();
    void completedTextChanged();
    void closedAppsTextChanged();
    void confirmMessageChanged();
    void confirmQuitAppsChanged();
    void isDetailsExpandedChanged();

private:
    SmartCareScanner& m_scanner;
    SmartCareCard m_card;
    bool m_isDetailsExpanded = false;
};

} // namespace zelvix
