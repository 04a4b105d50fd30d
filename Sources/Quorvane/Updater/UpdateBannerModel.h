#pragma once

#include "updater/UpdateManifest.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

class Settings;
class UpdateChecker;
class UrlOpener;

/// The update card's state for QML: the offered version, its notes and the run's stage,
/// progress and error, all derived from the checker. Main thread.
class UpdateBannerModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    /// Whether an update is offered (the card is shown).
    Q_PROPERTY(bool offered READ offered NOTIFY offeredChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)
    Q_PROPERTY(QStringList notes READ notes NOTIFY notesChanged)
    Q_PROPERTY(Stage state READ state NOTIFY stateChanged)
    Q_PROPERTY(bool hintVisible READ hintVisible NOTIFY hintVisibleChanged)
    Q_PROPERTY(bool closeEnabled READ closeEnabled NOTIFY closeEnabledChanged)
    Q_PROPERTY(bool actionsEnabled READ actionsEnabled NOTIFY actionsEnabledChanged)
    /// The progress row: a bar while downloading, otherwise a spinner beside the text.
    Q_PROPERTY(bool showsBar READ showsBar NOTIFY showsBarChanged)
    Q_PROPERTY(double barValue READ barValue NOTIFY barValueChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY progressTextChanged)
    /// The widest progress text, whose width the progress text keeps.
    Q_PROPERTY(QString widestProgressText READ widestProgressText NOTIFY widestProgressTextChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    /// The run's stage: offered, updating, failed, or starting the new version.
    enum class Stage { Offer, Updating, Failed, Starting };
    Q_ENUM(Stage)

    explicit UpdateBannerModel(QObject* parent = nullptr);
    UpdateBannerModel(UpdateChecker& checker, Settings& settings, UrlOpener& opener,
                      QObject* parent = nullptr);

    bool offered() const { return m_offered; }
    QString title() const { return m_title; }
    QStringList notes() const { return m_notes; }
    Stage state() const { return m_state; }
    bool hintVisible() const { return m_hintVisible; }
    bool closeEnabled() const { return m_closeEnabled; }
    bool actionsEnabled() const { return m_actionsEnabled; }
    bool showsBar() const { return m_showsBar; }
    double barValue() const { return m_barValue; }
    QString progressText() const { return m_progressText; }
    QString widestProgressText() const { return m_widestProgressText; }
    QString errorText() const { return m_errorText; }

    /// Starts (or retries) the update through the checker.
    Q_INVOKABLE void update();
    /// Skips the offered version; closing the card does the same.
    Q_INVOKABLE void skip();
    Q_INVOKABLE void openChangelog();
    Q_INVOKABLE void openDownload();
    /// The offered record (for the settings screen's own update flow).
    const std::optional<UpdateManifest>& offer() const { return m_offer; }

signals:
    void offeredChanged();
    void titleChanged();
    void notesChanged();
    void stateChanged();
    void hintVisibleChanged();
    void closeEnabledChanged();
    void actionsEnabledChanged();
    void showsBarChanged();
    void barValueChanged();
    void progressTextChanged();
    void widestProgressTextChanged();
    void errorTextChanged();

private:
    /// Takes the checker's offer again and notifies each property whose value changed.
    void refresh();

    QPointer<UpdateChecker> m_checker;
    QPointer<Settings> m_settings;
    UrlOpener* m_opener;
    std::optional<UpdateManifest> m_offer;
    bool m_offered{};
    QString m_title{};
    QStringList m_notes{};
    Stage m_state = Stage::Offer;
    bool m_hintVisible{};
    bool m_closeEnabled{};
    bool m_actionsEnabled{};
    bool m_showsBar{};
    double m_barValue{};
    QString m_progressText{};
    QString m_widestProgressText{};
    QString m_errorText{};
};

} // namespace zelvix
