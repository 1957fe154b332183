#pragma once

#include "options_dialog/opt_layout.h"
#include "sprite_window/sprite_button.h"
#include "sprite_window/sprite_store.h"
#include "timekeeping/mdl1.h"

#include <QWidget>
#include <array>
#include <cstdint>

class QComboBox;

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
    const Dialog_State& state() const { return state_; }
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
    struct Row {
        Sprite_Slot* onBox = nullptr;
        Sprite_Slot* offBox = nullptr;
        Sprite_Slot* onCaption = nullptr;
        Sprite_Slot* offCaption = nullptr;
        Sprite_Slot* messageBox = nullptr;
        Sprite_Slot* messageCaption = nullptr;
        Sprite_Slot* heading = nullptr;
        Sprite headingOn;
        Sprite headingOff;
        QComboBox* hourField = nullptr; // timer rows only
        Sprite_Slot* hourLabel = nullptr;
        QComboBox* minuteField = nullptr;
        Sprite_Slot* minuteLabel = nullptr;
        Sprite_Slot* fileLabel = nullptr;
        QComboBox* fileField = nullptr;
        Press_Button* browse = nullptr;
        Press_Button* test = nullptr;
    };

    Sprite sprite(const QString& name, QSize cataloguePixels) const;
    Sprite_Slot* newSlot(const QString& name, const Sprite& picture, const QString& toolTip);
    QComboBox* newField(const QString& name, const QString& accessibleName);
    void createControls();
    void placeControls();
    void placeWindow();
    void connectRow(int row);
    void loadFromRecord();

    void switchOn(int row);
    void switchOff(int row);
    void toggleMessage(int row);
    void resetRow(int row);
    void browse(int row);
    void clearFile(int row);
    void test(int row);
    void commitAndClose();

    Mdl1& m_;
    int twipsPerPixel_;
    Sprite_Store store_{QStringLiteral("options_dialog")};
    Sprite chkUp_, chkDw_, optUp_, optDw_;
    std::array<Row, 4> rows_;
    Press_Button* ok_ = nullptr;
    Press_Button* cancel_ = nullptr;
    Press_Button* version_ = nullptr;
    Opt_Layout layout_;
    Dialog_State state_;
};
