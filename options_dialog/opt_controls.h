#pragma once

#include "sprite_window/sprite_slot.h"
#include "sprite_window/sprite_store.h"

#include <QSize>
#include <QString>

class QComboBox;
class QWidget;

// A grey picture of the sprite's size, without a name: a slot shows it until its state is set.
Sprite blankLike(const Sprite& sprite);

// Makes the options dialog's controls on the dialog: sprites from its art, image slots and the
// sunken text fields, and holds the box sprites the rows share.
class Opt_Controls {
public:
    Opt_Controls(QWidget& dialog, int twipsPerPixel);

    int twipsPerPixel() const { return twipsPerPixel_; }
    // The sprite from the art, or a blank of the catalogued size where the art lacks it, so
    // that the dialog keeps its shape.
    Sprite sprite(const QString& name, QSize cataloguePixels) const;
    Sprite_Slot* newSlot(const QString& name, const Sprite& picture, const QString& toolTip) const;
    QComboBox* newField(const QString& name, const QString& accessibleName) const;

    const Sprite& chkUp() const { return chkUp_; } // a switch box that is set
    const Sprite& chkDw() const { return chkDw_; }
    const Sprite& optUp() const { return optUp_; } // a message checkbox that is ticked
    const Sprite& optDw() const { return optDw_; }

private:
    QWidget& dialog_;
    int twipsPerPixel_;
    Sprite_Store store_{QStringLiteral("options_dialog")};
    Sprite chkUp_, chkDw_, optUp_, optDw_;
};
