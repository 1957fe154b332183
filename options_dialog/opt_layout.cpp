/*
 * Computes the dialog's geometry in twips from the measured sizes of its parts, and decides where
 * its window opens. The layout runs from top to bottom: each timer row gives the top of the next,
 * the time signal borrows its columns from the first row, and the buttons, client size and bevel
 * lines follow from the last frames. Nothing here touches a widget, so the results depend on the
 * arguments alone.
 */
#include "options_dialog/opt_layout.h"

namespace {

// tenths / 10 of the unit, rounded to a whole twip (3.2 U is scaled(U, 32)).
int scaled(int unit, int tenths) {
    return (unit * tenths + 5) / 10;
}

constexpr QRgb darkGrey = qRgb(64, 64, 64);
constexpr QRgb lightGrey = qRgb(224, 224, 224);
constexpr QRgb midGrey = qRgb(128, 128, 128);
constexpr QRgb white = qRgb(255, 255, 255);

// The first line of a row at the given top, its two frames below it, and the heading flush
// with the right edge of the light frame.
Opt_Row_Layout firstLineAndFrames(const Opt_Sizes& s, int frameWidth, int frameHeight, int top,
                                  int headingWidth) {
    const int u = s.unit;
    Opt_Row_Layout r;
    r.onBox = {u, top};
    r.offBox = {15 * u, top};
    r.onCaption = {r.onBox.x() + s.box.width(), top};
    r.offCaption = {r.offBox.x() + s.box.width(), top};
    r.messageBox = {30 * u, top};
    r.messageCaption = {r.messageBox.x() + s.messageBoxWidth, top};
    // The two frames are equal in size; the light one is shifted right by one unit and down by 60
    // twips.
    r.darkFrame = QRect(u, top + s.box.height() + 96, frameWidth, frameHeight);
    r.lightFrame = QRect(2 * u, r.darkFrame.top() + 60, frameWidth, frameHeight);
    r.heading = {r.lightFrame.left() + frameWidth - headingWidth, top};
    return r;
}

} // namespace

Opt_Layout layOutOptions(const Opt_Sizes& s) {
    const int u = s.unit;
    Opt_Layout l;

    l.timeFieldWidth = scaled(u, 32);
    const int fileFieldWidth = 25 * u;
    // The signal's field also covers what precedes the file label in a timer row: two time fields,
    // their labels and two gaps of 12 twips, hence the 24.
    const int signalFileFieldWidth = fileFieldWidth + l.timeFieldWidth + s.hourLabelWidth +
                                     l.timeFieldWidth + s.minuteLabelWidth + 24;

    l.frameWidth = s.hourLabelWidth + l.timeFieldWidth + l.timeFieldWidth + s.minuteLabelWidth +
                   fileFieldWidth + s.browseWidth + s.testWidth + 7 * u;
    l.frameHeight = scaled(u, 18) + s.comboHeight;

    int top = u;
    for (int row = 0; row < 3; ++row) {
        Opt_Row_Layout r =
            firstLineAndFrames(s, l.frameWidth, l.frameHeight, top, s.timerHeadingWidth);
        const int fieldTop = r.darkFrame.top() + u;
        // Labels start 60 twips below the top of the fields beside them.
        const int labelTop = fieldTop + 60;
        r.hourField = {scaled(u, 35), fieldTop};
        r.hourLabel = {r.hourField.x() + l.timeFieldWidth, labelTop};
        r.minuteField = {r.hourLabel.x() + s.hourLabelWidth + 12, fieldTop};
        r.minuteLabel = {r.minuteField.x() + l.timeFieldWidth, labelTop};
        r.fileLabel = {r.minuteLabel.x() + s.minuteLabelWidth + 12, labelTop};
        r.fileField = {r.fileLabel.x() + s.fileLabelWidth + 36, fieldTop};
        r.fileFieldWidth = fileFieldWidth;
        r.browse = {r.fileField.x() + fileFieldWidth + 36, fieldTop};
        r.test = {r.browse.x() + s.browseWidth + 24, fieldTop};
        l.rows[row] = r;
        // The light frame ends 60 twips below the dark one, so the next row starts one unit and 12
        // twips below the light frame: 162 twips for a unit of 150.
        top = r.darkFrame.top() + r.darkFrame.height() + u + 72;
    }

    // The time signal has no time fields: its file field starts where the hour field would
    // and is wider, so that its right edge lines up with the others.
    const Opt_Row_Layout& first = l.rows[0];
    Opt_Row_Layout& signal = l.rows[3];
    signal = firstLineAndFrames(s, l.frameWidth, l.frameHeight, top, s.signalHeadingWidth);
    const int signalFieldTop = signal.darkFrame.top() + u;
    signal.fileLabel = {first.hourField.x(), signalFieldTop + 60};
    signal.fileField = {signal.fileLabel.x() + s.fileLabelWidth + 36, signalFieldTop};
    signal.fileFieldWidth = signalFileFieldWidth;
    signal.browse = {first.browse.x(), signalFieldTop};
    signal.test = {first.test.x(), signalFieldTop};

    // OK, Cancel, Version end 12 twips inside the right edge of the dark frame, 96 apart.
    const int buttonTop = signal.darkFrame.top() + signal.lightFrame.height() + scaled(u, 15);
    // QRect::right() is one less than left plus width, so the edge is added up here.
    const int right = signal.darkFrame.left() + signal.darkFrame.width();
    const int w = s.button.width();
    // With buttons 1125 wide they start 3579, 2358 and 1137 twips left of the edge: steps of 1221,
    // which is a width plus the gap of 96.
    l.buttons = {QPoint(right - 3 * w - 204, buttonTop), QPoint(right - 2 * w - 108, buttonTop),
                 QPoint(right - w - 12, buttonTop)};

    // The light frame starts two units in, so three units leave a margin of one unit on its right.
    l.client = QSize(first.lightFrame.width() + 3 * u, buttonTop + s.button.height() + u);

    // Darker on the top and left, lighter on the right and bottom: both look sunken.
    const int cw = l.client.width();
    const int ch = l.client.height();
    const int left = l.buttons[0].x() - 12;
    const int rightEdge = l.buttons[2].x() + w;
    const int topEdge = buttonTop - 12;
    const int bottomEdge = buttonTop + s.button.height();
    l.lines = {{
        {{0, 0}, {cw - 12, 0}, midGrey},
        {{0, 0}, {0, ch - 12}, midGrey},
        {{cw - 12, 0}, {cw - 12, ch - 12}, lightGrey},
        {{0, ch - 12}, {cw, ch - 12}, lightGrey},
        {{left, topEdge}, {rightEdge, topEdge}, darkGrey},
        {{left, topEdge}, {left, bottomEdge}, darkGrey},
        {{rightEdge, topEdge}, {rightEdge, bottomEdge}, white},
        {{left, bottomEdge}, {rightEdge, bottomEdge}, white},
    }};
    return l;
}

namespace {

bool isRememberedEdge(int edge) {
    // An edge outside this range counts as not remembered. That includes every negative one, so a
    // place left of or above the origin is not restored.
    return edge >= 0 && edge <= 65500;
}

int centredEdge(int screenSize, int outerSize) {
    return (screenSize - outerSize) / 2;
}

} // namespace

int optionsWindowEdge(int remembered, int screenSize, int outerSize) {
    if (isRememberedEdge(remembered))
        return remembered;
    return centredEdge(screenSize, outerSize);
}

QPoint optionsWindowPosition(QPoint remembered, const Monitors& monitors, QSize outer) {
    const QRect primary = primaryMonitor(monitors);
    // The monitor's own origin is added because the primary monitor need not start at 0, 0. A
    // window larger than the monitor gets a negative offset and overhangs equally on both sides.
    const QPoint centred(primary.x() + centredEdge(primary.width(), outer.width()),
                         primary.y() + centredEdge(primary.height(), outer.height()));
    // Each coordinate is judged by itself: a remembered (-100, 300) is centred across but keeps
    // its 300 down.
    return {isRememberedEdge(remembered.x()) ? remembered.x() : centred.x(),
            isRememberedEdge(remembered.y()) ? remembered.y() : centred.y()};
}

bool rememberedPlaceLost(QPoint remembered, const Monitors& before, const Monitors& after) {
    // Only the window's top left corner counts, as a rectangle of one twip. It is lost when a
    // monitor held it before and none does after; a corner that was already off every monitor is
    // not reported.
    const QRect corner(remembered, QSize(1, 1));
    return monitorHolding(before, corner) >= 0 && monitorHolding(after, corner) < 0;
}
