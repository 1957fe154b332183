#pragma once

#include "command_panel/frm_com.h"
#include "timekeeping/mdl1.h"

#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>

class Frm_Base;

// Owns the program's windows and carries out what one window asks of another. The clock lives
// for the whole run; the command panel is created, hidden, the first time it is needed.
class App_Coordinator : public QObject {
    Q_OBJECT
public:
    // Builds the clock (its load sequence runs here) and shows it.
    App_Coordinator(Mdl1& m, const QString& executableDir);
    ~App_Coordinator() override;

    Frm_Base& clock() const { return *clock_; }

private:
    Frm_Com& panel();
    void hidePanel();
    void runCommand(Frm_Com::Command command);
    void openOptions();

    Mdl1& m_;
    std::unique_ptr<Frm_Base> clock_;
    std::unique_ptr<Frm_Com> panel_;
};
