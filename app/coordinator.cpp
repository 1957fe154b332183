#include "app/coordinator.h"

#include "about_window/frm_ver.h"
#include "app/panel_commands.h"
#include "clock_window/frm_base.h"
#include "clock_window/placement.h"
#include "options_dialog/frm_opt.h"
#include "options_dialog/opt_layout.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/settings_folder.h"
#include "platform/sound_player.h"
#include "platform/time_source.h"
#include "platform/x11/map_retry.h"
#include "sprite_window/sprite_slot.h"
#include "timekeeping/clock_tick.h"
#include "timekeeping/settings_file.h"
#include "timekeeping/sound_due.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QWindow>
#include <array>
#include <cstdio>

// Showing a slot asks for the screen readers' bridge, whose start (a session bus connection)
// holds the program; shown with the window, the slots would hold its first map. They come up
// just after the map instead, before the event loop paints anything.
void showClockThenSlots(Frm_Base& clock) {
    QList<Sprite_Slot*> shown;
    for (Sprite_Slot* slot : clock.findChildren<Sprite_Slot*>(Qt::FindDirectChildrenOnly)) {
        if (!slot->isHidden()) {
            shown << slot;
            slot->hide();
        }
    }
    clock.show();
    for (Sprite_Slot* slot : shown)
        slot->show();
}

void runLoadSequence(Mdl1& m, Frm_Base& clock) {
    loadSettings(m, m.services.settingsFolder->path());

    clock.moveTwips(startPlacement(m.settings, m.services.screen->monitorsTwips(),
                                   clock.sizeTwips(), clock.positionTwips()));

    // Only the sounds due within a minute are decoded now; the ticks decode the others shortly
    // before they are due.
    m.Sound_Held = {};
    holdSoundsDue(m, m.services.time->hour(), m.services.time->minute());

    m.Now_Hour = static_cast<std::int16_t>(m.services.time->hour());
    clock.applyLayout(layoutForHour(m.Now_Hour));

    m.Now_Day = static_cast<std::int16_t>(m.services.time->day());
    clock.setSlot(Face_Slot::Days_Break, daysBreakSprite(m.Now_Day));

    clock.showBlankFace();

    m.Prev_Hour = 255;
    m.Prev_Minute = 255;
    m.Opt_Pos_Left = 100000;
    m.Opt_Pos_Top = 100000;
    m.Signal_Armed = 0;
}

App_Coordinator::App_Coordinator(Mdl1& m) : m_(m) {
    clock_ = std::make_unique<Frm_Base>(m_);
    runLoadSequence(m_, *clock_);
    clock_->startTicking();
    monitors_ = m_.services.screen->monitorsTwips();
    connect(clock_.get(), &Frm_Base::panelRequested, this,
            [this](QPoint topLeft, bool fromKeyboard) { panel().showAt(topLeft, fromKeyboard); });
    connect(clock_.get(), &Frm_Base::panelHideRequested, this, &App_Coordinator::hidePanel);
    connect(clock_.get(), &Frm_Base::dragFinished, this, &App_Coordinator::saveIfChanged);
    connect(clock_.get(), &Frm_Base::closeRequested, this, &App_Coordinator::endProgram);
    // Until a change, a save would write the record read at the start with the clock's place.
    storePlace(m_, clockPlace());
    lastSaved_ = m_.settings;
    // Started with the desktop, the clock may be mapped while the window manager starts.
    new Map_Retry(*clock_);
    showClockThenSlots(*clock_);
}

// End leaves through here with the dialogs open: they go without any unload step.
App_Coordinator::~App_Coordinator() {
    delete options_;
    delete about_;
}

QRect App_Coordinator::clockPlace() const {
    return {clock_->positionTwips(), clock_->sizeTwips()};
}

void App_Coordinator::screenChanged() {
    const Monitors now = m_.services.screen->monitorsTwips();
    const std::array<Sprite_Window*, 3> windows{clock_.get(), panel_.get(), about_.data()};
    for (Sprite_Window* window : windows) {
        if (window && window->isVisible())
            window->moveTwips(placementAfterScreenChange(window->lastKnownPositionTwips(),
                                                         window->sizeTwips(), monitors_, now));
    }
    if (rememberedPlaceLost({m_.Opt_Pos_Left, m_.Opt_Pos_Top}, monitors_, now)) {
        m_.Opt_Pos_Left = 100000;
        m_.Opt_Pos_Top = 100000;
    }
    monitors_ = now;
}

Frm_Opt* App_Coordinator::optionsIfOpen() const {
    return options_;
}

Frm_Ver* App_Coordinator::aboutIfOpen() const {
    return about_;
}

Frm_Com& App_Coordinator::panel() {
    if (!panel_) {
        panel_ = std::make_unique<Frm_Com>(*m_.services.screen);
        connect(panel_.get(), &Frm_Com::commandChosen, this, &App_Coordinator::runCommand);
    }
    return *panel_;
}

// A panel that was never created has nothing to hide.
void App_Coordinator::hidePanel() {
    if (panel_)
        panel_->hide();
}

void App_Coordinator::runCommand(Frm_Com::Command command) {
    switch (command) {
    case Frm_Com::Command::Upper_Left:
    case Frm_Com::Command::Lower_Left:
    case Frm_Com::Command::Upper_Right:
    case Frm_Com::Command::Lower_Right: {
        clock_->moveTwips(
            cornerPosition(command, m_.services.screen->monitorsTwips(), clockPlace()));
        saveIfChanged();
        break;
    }
    case Frm_Com::Command::Opt:
        openOptions();
        break;
    case Frm_Com::Command::End:
        endProgram();
        break;
    }
}

// A second request while the loops wind down (a signal after End) changes nothing.
void App_Coordinator::endProgram() {
    if (ending_)
        return;
    ending_ = true;
    // Ending must not wait for anyone: a failed save is only written to standard error.
    reportSaveFailure(endCommand(m_, clockPlace()), false);
    // Ends every event loop, also that of an open message box; no window reacts any more.
    QCoreApplication::exit(0);
}

void App_Coordinator::raiseClock() {
    clock_->show();
    clock_->raise();
    clock_->activateWindow();
}

void App_Coordinator::saveIfChanged() {
    storePlace(m_, clockPlace());
    if (m_.settings == lastSaved_)
        return;
    const Save_Result saved = saveSettings(m_);
    if (saved.written())
        lastSaved_ = m_.settings;
    reportSaveFailure(saved, true);
}

void App_Coordinator::reportSaveFailure(const Save_Result& saved, bool mayTellInABox) {
    if (saved.failure.isEmpty())
        return;
    std::fprintf(stderr, "tessellon: cannot save %s: %s\n", qPrintable(saved.path),
                 qPrintable(saved.failure));
    if (!mayTellInABox || saveFailureTold_)
        return;
    saveFailureTold_ = true;
    // "The settings could not be saved. <file> <reason> They will be saved again at the next
    // change, or at End."
    const QString prompt = tr("設定を保存できませんでした。\n%1\n%2\n"
                              "次に設定を変えたときか終了のときに、もう一度保存します。")
                               .arg(saved.path, saved.failure);
    // Posted: the save may run inside a closing dialog's or a drag's handler.
    QMetaObject::invokeMethod(
        this,
        [this, prompt] {
            if (!ending_)
                m_.services.messages->show(prompt, Message_Style::Plain, tr("Tessellon"));
        },
        Qt::QueuedConnection);
}

// A dialog that exists is shown again with its edits; otherwise a new one is built from the
// settings record.
void App_Coordinator::openOptions() {
    if (!options_) {
        holdAllSounds(m_);
        options_ = new Frm_Opt(m_);
        // Transient for the clock: window managers keep it above the clock and group the two.
        options_->winId();
        options_->windowHandle()->setTransientParent(clock_->windowHandle());
        connect(options_, &Frm_Opt::activated, this, &App_Coordinator::closeAbout);
        connect(options_, &Frm_Opt::versionRequested, this, &App_Coordinator::openAbout);
        // OK commits before it closes; Cancel leaves nothing to save.
        connect(options_, &Frm_Opt::closed, this, &App_Coordinator::saveIfChanged);
        connect(options_, &Frm_Opt::closed, this, [this] {
            holdSoundsDueAfresh(m_, m_.services.time->hour(), m_.services.time->minute());
        });
        connect(options_, &Frm_Opt::closed, options_, &QObject::deleteLater);
    }
    options_->show();
    options_->raise();
    options_->activateWindow();
}

void App_Coordinator::openAbout() {
    if (!about_) {
        about_ = new Frm_Ver(*m_.services.screen);
        // A press on its background closes the panel for good; the next right press builds it.
        connect(about_, &Frm_Ver::backgroundPressed, this, [this] { panel_.reset(); });
        connect(about_, &Frm_Ver::closed, about_, &QObject::deleteLater);
    }
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void App_Coordinator::closeAbout() {
    if (about_)
        about_->close();
}
