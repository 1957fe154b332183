#pragma once

#include "options_dialog/caret_rest.h"
#include "options_dialog/opt_controls.h"
#include "options_dialog/opt_layout.h"
#include "options_dialog/opt_row.h"
#include "sprite_window/sprite_button.h"
#include "timekeeping/mdl1.h"

#include <QWidget>
#include <array>
#include <cstdint>

// The options dialog: a titled, fixed-size, modeless window in which the user edits the
// timers and the time signal. It is built from the settings record each time it is opened and
// writes back only through OK. It opens no other window: it asks for the about window with
// versionRequested() and reports its closing (every close, remembered position first) with
// closed(); whoever owns it deletes it then, with deleteLater(), since the close may come
// from one of its own buttons.
class Frm_Opt : public QWidget {
    Q_OBJECT
public:
    explicit Frm_Opt(Mdl1& m);

    // The working state of rows 1 to 4 (index 0 is timer 1, index 3 the time signal).
    struct Dialog_State {
        std::array<std::uint8_t, 4> Dlg_On{};  // the row is switched on
        std::array<std::uint8_t, 4> Dlg_Msg{}; // the row shows a message box when it fires
        std::array<QString, 4> Dlg_Path;       // the latest file chosen by browsing
    };
    Dialog_State state() const;
    const Opt_Layout& layoutTwips() const { return layout_; }

signals:
    void activated();        // became the active window
    void versionRequested(); // the Version button
    void closed();           // after every close, with Opt_Pos_Left/Top remembered

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    Press_Button* newButton(int index, const char* spriteArray, const QString& toolTip);
    void placeControls();
    void placeWindow();
    void commitAndClose();

    Mdl1& m_;
    Opt_Controls controls_;
    std::array<Opt_Row*, 4> rows_{};
    Press_Button* ok_ = nullptr;
    Press_Button* cancel_ = nullptr;
    Press_Button* version_ = nullptr;
    Opt_Layout layout_;
    Caret_Rest caretRest_{*this, std::make_unique<Qt_Idle_Timer>()};
};
