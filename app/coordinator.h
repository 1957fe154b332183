#pragma once

#include "command_panel/frm_com.h"
#include "platform/monitor_layout.h"
#include "timekeeping/mdl1.h"
#include "timekeeping/settings_file.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class Frm_Base;
class Frm_Opt;
class Frm_Ver;

// The clock's load sequence, in this order: reads TN.sav from the settings folder, places the
// clock from the saved position, reopens the four players on their files (0 to 3), lays the
// time row out for the current hour, chooses the slash for the current day, blanks the face and
// resets the values the tick and the options dialog remember.
void runLoadSequence(Mdl1& m, Frm_Base& clock);

// Owns the program's windows and carries out what one window asks of another. The clock lives
// for the whole run; the command panel is created, hidden, the first time it is needed and
// destroyed by a press on the about window; the options dialog is built on open and discarded
// when it closes; the about window is created on open and destroyed when it closes.
// Whatever the user changes (OK in the options dialog, the end of a drag, a corner) is saved
// at once, as End saves it, so that a killed program or a lost session keeps it.
class App_Coordinator : public QObject {
    Q_OBJECT
public:
    // Builds the clock, runs its load sequence, starts its ticks and shows it.
    explicit App_Coordinator(Mdl1& m);
    ~App_Coordinator() override;

    Frm_Base& clock() const { return *clock_; }
    Frm_Com* panelIfOpen() const { return panel_.get(); }
    Frm_Opt* optionsIfOpen() const;
    Frm_Ver* aboutIfOpen() const;

    void runCommand(Frm_Com::Command command);
    // End's steps, then the end of every event loop with status 0: the panel's End, the clock's
    // close, a termination signal or the session's end.
    void endProgram();
    // Another start on the same settings file: the clock comes to the front.
    void raiseClock();

    // A monitor came, went or changed size or place, or another one became the primary: the
    // clock, and an open panel or about window, that the monitors no longer show wholly come back
    // onto the monitor they stood on as it is now, or onto the primary when it is gone.
    void screenChanged();

private:
    // Stores the clock's place and saves TN.sav when the record then differs from the one
    // last saved (or, before any save, from the one the start would have saved). A save that
    // fails leaves the record unsaved, so the next change or End tries again.
    void saveIfChanged();
    // A failed save goes to standard error each time; the first of the run is also told in a
    // box, posted to the event loop, unless the program is ending by then.
    void reportSaveFailure(const Save_Result& saved, bool mayTellInABox);
    Frm_Com& panel();
    void hidePanel();
    void openOptions();
    void openAbout();
    void closeAbout();

    QRect clockPlace() const; // in desktop twips

    Mdl1& m_;
    Settings_Record lastSaved_;
    bool ending_ = false;
    bool saveFailureTold_ = false; // the box that says a save failed comes once a run
    Monitors monitors_;            // the monitors when last seen
    std::unique_ptr<Frm_Base> clock_;
    std::unique_ptr<Frm_Com> panel_;
    // Both close from inside their own button handlers, so they are deleted later, not at once.
    QPointer<Frm_Opt> options_;
    QPointer<Frm_Ver> about_;
};
