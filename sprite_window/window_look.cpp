/*
 * Sets a window icon drawn by an engine its QIcon owns.
 */
#include "sprite_window/window_look.h"

#include "sprite_window/program_icon_engine.h"

#include <QIcon>
#include <QWidget>

void setProgramIcon(QWidget& window) {
    window.setWindowIcon(QIcon(new Program_Icon_Engine));
}
