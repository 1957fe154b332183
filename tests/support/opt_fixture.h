#pragma once

#include "fakes/fake_world.h"
#include "options_dialog/frm_opt.h"
#include "platform/twips.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QStringList>
#include <memory>

// What the options dialog's suites share: the dialog built on a fresh program state with fake
// services, and the mouse as its slots see it.

// Twips as pixels at 96 dpi.
inline int px(int twipValue) {
    return twips::toPixels(twipValue, 15);
}

// The mouse as the slots see it: events straight to the pressed slot, positions in pixels.
inline void sendMouse(QWidget* w, QEvent::Type type, Qt::MouseButton button,
                      Qt::MouseButtons buttons, QPoint at) {
    QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}
inline QPoint centre(QWidget* w) {
    return w->rect().center();
}
inline void press(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    sendMouse(w, QEvent::MouseButtonPress, button, button, centre(w));
}
inline void moveHeld(QWidget* w, QPoint at) {
    sendMouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, at);
}
inline void release(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton) {
    sendMouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, at);
}
inline void click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    press(w, button);
    release(w, centre(w), button);
}

// A fresh program state with fake services, and the dialog built from its record.
struct Opt_Fixture {
    Fake_World world;
    Mdl1 m{world.services()};
    std::unique_ptr<Frm_Opt> dialog;

    Frm_Opt& open() {
        dialog = std::make_unique<Frm_Opt>(m);
        return *dialog;
    }
    template <class T> T* find(const QString& name) const {
        T* found = dialog->findChild<T*>(name);
        if (!found)
            qFatal("no control named %s", qPrintable(name));
        return found;
    }
    Sprite_Slot* slot(const QString& name) const { return find<Sprite_Slot>(name); }
    QComboBox* field(const QString& name) const { return find<QComboBox>(name); }
    QString shows(const QString& slotName) const { return slot(slotName)->spriteName(); }
    QString text(const QString& fieldName) const { return field(fieldName)->currentText(); }
    void setText(const QString& fieldName, const QString& text) const {
        field(fieldName)->setEditText(text);
    }

    // Everything a row shows and holds, to see that an action left a row alone.
    QStringList rowView(int row) const {
        const QString n = QString::number(row);
        const bool timer = row < 4;
        QStringList view{shows("Chk" + n + "_On"),
                         shows("Chk" + n + "_Off"),
                         shows(timer ? "Tmr" + n + "_Base" : QStringLiteral("TimeSig_Base")),
                         shows("Opt" + n + "_Base"),
                         text("Cmb_File" + n),
                         QString::number(dialog->state().Dlg_On[row - 1]),
                         QString::number(dialog->state().Dlg_Msg[row - 1]),
                         dialog->state().Dlg_Path[row - 1],
                         world.players[row - 1].calls.join(',')};
        if (timer)
            view << text("Cmb_Hur" + n) << text("Cmb_Min" + n);
        return view;
    }

    // Every row on, with its message, a time and a file, so that a change shows.
    void fillRecord() {
        Settings_Record& r = m.settings;
        r.Tmr_On = {1, 1, 1};
        r.TimeSig_On_Flag = 1;
        r.Msg_On = {1, 1, 1, 1};
        r.Tmr_Hour = {6, 12, 18};
        r.Tmr_Minute = {15, 30, 45};
        r.Wave_File = {"/s/one.wav", "/s/two.wav", "/s/three.wav", "/s/chime.wav"};
    }
};
