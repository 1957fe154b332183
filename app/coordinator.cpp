#include "app/coordinator.h"

#include "clock_window/frm_base.h"
#include "command_panel/panel_commands.h"
#include "platform/screen.h"

#include <QCoreApplication>

App_Coordinator::App_Coordinator(Mdl1& m, const QString& executableDir) : m_(m) {
    clock_ = std::make_unique<Frm_Base>(m_, executableDir);
    connect(clock_.get(), &Frm_Base::panelRequested, this,
            [this](QPoint topLeft) { panel().showAt(topLeft); });
    connect(clock_.get(), &Frm_Base::panelHideRequested, this, &App_Coordinator::hidePanel);
    clock_->show();
}

App_Coordinator::~App_Coordinator() = default;

Frm_Com& App_Coordinator::panel() {
    if (!panel_) {
        panel_ = std::make_unique<Frm_Com>(m_);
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
        const Screen_Info& screen = *m_.services.screen;
        clock_->moveTwips(cornerPosition(command, {screen.widthTwips(), screen.heightTwips()},
                                         clock_->sizeTwips()));
        break;
    }
    case Frm_Com::Command::Opt:
        openOptions();
        break;
    case Frm_Com::Command::End:
        endCommand(m_, clock_->positionTwips());
        // Ends every event loop, also that of an open message box; no window reacts any more.
        QCoreApplication::exit(0);
        break;
    }
}

// The options dialog is opened here once it exists.
void App_Coordinator::openOptions() {}
