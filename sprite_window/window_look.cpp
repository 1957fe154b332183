#include "sprite_window/window_look.h"

#include <QIcon>
#include <QWidget>

void setProgramIcon(QWidget& window) {
    window.setWindowIcon(QIcon(QStringLiteral(":/art/icon.bmp")));
}
