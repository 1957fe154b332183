#pragma once

#include <QColor>

class QWidget;

// The grey behind every window's pictures, and of the blanks that stand in for missing art.
inline const QColor windowGrey(192, 192, 192);

// Gives a top-level window the program's icon.
void setProgramIcon(QWidget& window);
