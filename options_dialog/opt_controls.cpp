#include "options_dialog/opt_controls.h"

#include "options_dialog/field_font.h"
#include "options_dialog/opt_field.h"
#include "sprite_window/window_look.h"

#include <QComboBox>
#include <QWidget>

namespace {

// A sunken white field without a drop-down button: the choice lists stay empty, and a button
// would leave the narrow time fields no room for their two digits.
const QString fieldStyle = QStringLiteral(
    "QComboBox { border-width: 2px; border-style: solid;"
    " border-color: rgb(128,128,128) rgb(255,255,255) rgb(255,255,255) rgb(128,128,128);"
    " background: white; color: black; padding-left: 1px; }"
    " QComboBox::drop-down { width: 0px; border: none; }");

} // namespace

Sprite blankLike(const Sprite& sprite) {
    QPixmap blank(sprite.pixmap.size());
    blank.setDevicePixelRatio(sprite.pixmap.devicePixelRatio());
    blank.fill(windowGrey);
    return {QString(), blank};
}

Opt_Controls::Opt_Controls(QWidget& dialog, int twipsPerPixel)
    : dialog_(dialog), twipsPerPixel_(twipsPerPixel) {
    chkUp_ = sprite(QStringLiteral("Chk_Up"), {12, 12});
    chkDw_ = sprite(QStringLiteral("Chk_Dw"), {12, 12});
    optUp_ = sprite(QStringLiteral("Opt_Up"), {12, 12});
    optDw_ = sprite(QStringLiteral("Opt_Dw"), {12, 12});
}

Sprite Opt_Controls::sprite(const QString& name, QSize cataloguePixels) const {
    Sprite s = store_.get(name);
    if (s.pixmap.isNull()) {
        s.pixmap = QPixmap(cataloguePixels);
        s.pixmap.fill(windowGrey);
    }
    return s;
}

Sprite_Slot* Opt_Controls::newSlot(const QString& name, const Sprite& picture,
                                   const QString& toolTip) const {
    auto* slot = new Sprite_Slot(&dialog_, name, twipsPerPixel_);
    slot->setSprite(picture);
    slot->setToolTip(toolTip);
    return slot;
}

QComboBox* Opt_Controls::newField(const QString& name, const QString& accessibleName) const {
    auto* field = new Opt_Field(&dialog_, name, accessibleName);
    field->setStyleSheet(fieldStyle);
    // Capitals as tall as those of the captions beside the fields, whatever the dpi.
    const QImage caption = sprite(QStringLiteral("Hour"), {36, 12}).pixmap.toImage();
    field->setFont(fontWithCapHeight(field->font(), captionInkHeight(caption, windowGrey.rgb())));
    return field;
}
