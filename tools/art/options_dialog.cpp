// The options dialog's sprites and the captions and labels of its slots, drawn on the dialog's
// grey in the classic 3D look: raised buttons, sunken boxes, dark or embossed grey lettering.
#include "art_common.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <initializer_list>

namespace art {

namespace {

const QColor FaceGrey(192, 192, 192);
const QColor HighlightWhite(255, 255, 255);
const QColor ShadowGrey(128, 128, 128);
const QColor DarkShadowBlack(0, 0, 0);
const QColor WindowWhite(255, 255, 255);
const QColor InkBlack(0, 0, 0);

const QString Folder = QStringLiteral("options_dialog/");
constexpr int MaxColours = 16;

// A small proportional pixel face in the manner of the classic 8-point dialog font: capitals
// 8 pixels high, a 6-pixel x-height and 2-pixel descenders. The outline fonts at hand either
// come out ragged at this size or set "Message Box" wider than its 64-pixel slot.
struct Glyph {
    char character;
    // Rows from the ascender line down: 8 above the baseline, 2 below. '#' is ink.
    std::array<const char*, 10> rows;
};

constexpr int AboveBaseline = 8;
constexpr int SpaceAdvance = 3;

// clang-format off
const Glyph Glyphs[] = {
    {'T', {"#######", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "   #   ", "", ""}},
    {'O', {"  ###  ", " #   # ", "#     #", "#     #", "#     #", "#     #", " #   # ", "  ###  ", "", ""}},
    {'M', {"#     #", "##   ##", "# # # #", "# # # #", "#  #  #", "#  #  #", "#     #", "#     #", "", ""}},
    {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#   #", "#### ", "", ""}},
    {'H', {"#    #", "#    #", "#    #", "######", "#    #", "#    #", "#    #", "#    #", "", ""}},
    {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    ", "#    ", "", ""}},
    {'K', {"#    #", "#   # ", "#  #  ", "# #   ", "###   ", "#  #  ", "#   # ", "#    #", "", ""}},
    {'C', {"  ### ", " #   #", "#     ", "#     ", "#     ", "#     ", " #   #", "  ### ", "", ""}},
    {'V', {"#     #", "#     #", " #   # ", " #   # ", " #   # ", "  # #  ", "  # #  ", "   #   ", "", ""}},
    {'a', {"     ", "     ", " ### ", "    #", " ####", "#   #", "#   #", " ####", "", ""}},
    {'c', {"     ", "     ", " ### ", "#   #", "#    ", "#    ", "#   #", " ### ", "", ""}},
    {'e', {"     ", "     ", " ### ", "#   #", "#####", "#    ", "#   #", " ### ", "", ""}},
    {'f', {"  ##", " #  ", "### ", " #  ", " #  ", " #  ", " #  ", " #  ", "", ""}},
    {'g', {"     ", "     ", " ####", "#   #", "#   #", "#   #", "#   #", " ####", "    #", " ### "}},
    {'i', {"#", " ", "#", "#", "#", "#", "#", "#", "", ""}},
    {'l', {"#", "#", "#", "#", "#", "#", "#", "#", "", ""}},
    {'m', {"       ", "       ", "### ## ", "#  #  #", "#  #  #", "#  #  #", "#  #  #", "#  #  #", "", ""}},
    {'n', {"     ", "     ", "#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "", ""}},
    {'o', {"     ", "     ", " ### ", "#   #", "#   #", "#   #", "#   #", " ### ", "", ""}},
    {'r', {"    ", "    ", "# ##", "##  ", "#   ", "#   ", "#   ", "#   ", "", ""}},
    {'s', {"    ", "    ", " ###", "#   ", "##  ", "  ##", "   #", "### ", "", ""}},
    {'t', {"   ", " # ", "###", " # ", " # ", " # ", " # ", "  #", "", ""}},
    {'u', {"     ", "     ", "#   #", "#   #", "#   #", "#   #", "#   #", " ####", "", ""}},
    {'x', {"     ", "     ", "#   #", " # # ", "  #  ", "  #  ", " # # ", "#   #", "", ""}},
    {'1', {"  #", " ##", "# #", "  #", "  #", "  #", "  #", "  #", "", ""}},
    {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#    ", "#####", "", ""}},
    {'3', {" ### ", "#   #", "    #", "  ## ", "    #", "    #", "#   #", " ### ", "", ""}},
    {'(', {"  #", " # ", " # ", "#  ", "#  ", "#  ", "#  ", " # ", " # ", "  #"}},
    {')', {"#  ", " # ", " # ", "  #", "  #", "  #", "  #", " # ", " # ", "#  "}},
    {':', {" ", " ", " ", "#", " ", " ", " ", "#", "", ""}},
};
// clang-format on

const Glyph& glyph(QChar c) {
    for (const Glyph& g : Glyphs)
        if (QChar::fromLatin1(g.character) == c)
            return g;
    std::fprintf(stderr, "the pixel face has no '%s'\n", qPrintable(QString(c)));
    std::exit(1);
}

int advance(QChar c) {
    return c == QLatin1Char(' ') ? SpaceAdvance
                                 : static_cast<int>(std::strlen(glyph(c).rows[0])) + 1;
}

// The width of the ink, without the gap after the last letter.
int pixelTextWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text)
        width += advance(c);
    return text.isEmpty() ? 0 : width - 1;
}

void drawPixelText(QPainter& painter, QPoint baseline, const QString& text, QColor colour) {
    painter.setPen(colour);
    int x = baseline.x();
    for (const QChar c : text) {
        if (c != QLatin1Char(' ')) {
            const Glyph& g = glyph(c);
            for (int row = 0; row < 10; ++row)
                for (int column = 0; g.rows[row][column] != '\0'; ++column)
                    if (g.rows[row][column] == '#')
                        painter.drawPoint(x + column, baseline.y() - AboveBaseline + row);
        }
        x += advance(c);
    }
}

enum class Lettering { Dark, Greyed };

// Greyed lettering is drawn like disabled text: mid grey over a white copy one pixel down-right.
void drawLettering(QPainter& painter, QPoint baseline, const QString& text, Lettering lettering) {
    if (lettering == Lettering::Dark) {
        drawPixelText(painter, baseline, text, InkBlack);
        return;
    }
    drawPixelText(painter, baseline + QPoint(1, 1), text, HighlightWhite);
    drawPixelText(painter, baseline, text, ShadowGrey);
}

void requireFit(const QString& text, int left, int width, int available) {
    if (left < 0 || left + width > available) {
        std::fprintf(stderr, "\"%s\" is %d pixels wide and does not fit in %d\n", qPrintable(text),
                     width, available);
        std::exit(1);
    }
}

// The captions and headings share one baseline so that a row's texts line up; with 12-pixel
// high slots it puts the capitals level with the middle of the 12-pixel boxes.
constexpr int TextBaseline = 10;
constexpr int CaptionLeft = 2;  // gap after the box the caption belongs to
constexpr int HeadingRight = 2; // room for the emboss and a margin to the frame's corner

QImage caption(int width, const QString& text) {
    requireFit(text, CaptionLeft, pixelTextWidth(text), width);
    QImage image = canvas(width, 12, FaceGrey);
    QPainter painter(&image);
    preparePainter(painter);
    drawLettering(painter, QPoint(CaptionLeft, TextBaseline), text, Lettering::Dark);
    return image;
}

// Headings end flush with the right edge of the row's frame, so they are set right-aligned.
QImage heading(int width, const QString& text, Lettering lettering) {
    const int textLeft = width - HeadingRight - pixelTextWidth(text);
    requireFit(text, textLeft, pixelTextWidth(text), width);
    QImage image = canvas(width, 12, FaceGrey);
    QPainter painter(&image);
    preparePainter(painter);
    drawLettering(painter, QPoint(textLeft, TextBaseline), text, lettering);
    return image;
}

void edgeLine(QPainter& painter, QPoint from, QPoint to, QColor colour) {
    painter.setPen(colour);
    painter.drawLine(from, to);
}

// The two-pixel 3D edge of a button or a well: raised is lit from the top left, sunken the
// other way round.
void drawBevel(QPainter& painter, const QRect& r, bool raised) {
    const QColor outerLit = raised ? HighlightWhite : ShadowGrey;
    const QColor outerDark = raised ? DarkShadowBlack : HighlightWhite;
    const QColor innerLit = raised ? FaceGrey : DarkShadowBlack;
    const QColor innerDark = raised ? ShadowGrey : FaceGrey;
    edgeLine(painter, r.topLeft(), r.topRight() - QPoint(1, 0), outerLit);
    edgeLine(painter, r.topLeft(), r.bottomLeft() - QPoint(0, 1), outerLit);
    edgeLine(painter, r.bottomLeft(), r.bottomRight(), outerDark);
    edgeLine(painter, r.topRight(), r.bottomRight(), outerDark);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    edgeLine(painter, inner.topLeft(), inner.topRight() - QPoint(1, 0), innerLit);
    edgeLine(painter, inner.topLeft(), inner.bottomLeft() - QPoint(0, 1), innerLit);
    edgeLine(painter, inner.bottomLeft(), inner.bottomRight(), innerDark);
    edgeLine(painter, inner.topRight(), inner.bottomRight(), innerDark);
}

QColor iconColour(char c) {
    switch (c) {
    case 'K':
        return InkBlack;
    case 'W':
        return HighlightWhite;
    case 'Y':
        return QColor(255, 255, 0);
    case 'D':
        return QColor(128, 128, 0);
    default:
        std::fprintf(stderr, "unknown pixel colour '%c'\n", c);
        std::exit(1);
    }
}

// Small pictures written as rows of letters, one letter a pixel in its iconColour; a space is
// left unpainted.
void drawPixels(QPainter& painter, QPoint topLeft, std::initializer_list<const char*> rows) {
    int y = topLeft.y();
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x)
            if (row[x] != ' ') {
                painter.setPen(iconColour(row[x]));
                painter.drawPoint(topLeft.x() + x, y);
            }
        ++y;
    }
}

// The on/off boxes: a sunken white well, with a check mark in the selected one.
QImage switchBox(bool checked) {
    QImage image = canvas(12, 12, FaceGrey);
    QPainter painter(&image);
    preparePainter(painter);
    drawBevel(painter, image.rect(), false);
    painter.fillRect(QRect(2, 2, 8, 8), WindowWhite);
    if (checked)
        drawPixels(painter, QPoint(3, 3),
                   {"     K", //
                    "    KK", //
                    "K  KKK", //
                    "KKKKK ", //
                    " KKK  ", //
                    "  K   "});
    return image;
}

// The message checkboxes: a white box in a plain dark rim, without the light lower edge of the
// switch boxes, with a filled square when ticked.
QImage messageBox(bool ticked) {
    QImage image = canvas(12, 12, FaceGrey);
    QPainter painter(&image);
    preparePainter(painter);
    painter.setPen(ShadowGrey);
    painter.drawRect(QRect(0, 0, 11, 11));
    painter.setPen(DarkShadowBlack);
    painter.drawRect(QRect(1, 1, 9, 9));
    painter.fillRect(QRect(2, 2, 8, 8), WindowWhite);
    if (ticked)
        painter.fillRect(QRect(4, 4, 4, 4), InkBlack);
    return image;
}

// A button face: the bevel, then the content drawn by `content` at its resting offset, one
// pixel further down and right while the button is pressed.
QImage button(QSize size, bool raised, const std::function<void(QPainter&, QPoint)>& content) {
    QImage image = canvas(size.width(), size.height(), FaceGrey);
    QPainter painter(&image);
    preparePainter(painter);
    drawBevel(painter, image.rect(), raised);
    content(painter, raised ? QPoint(0, 0) : QPoint(1, 1));
    return image;
}

QImage browseButton(bool raised) {
    return button(QSize(28, 14), raised, [](QPainter& painter, QPoint shift) {
        drawPixels(painter, QPoint(8, 3) + shift,
                   {" DDDD       ", //
                    "DWWWWDDDDDD ", //
                    "DWYYYYYYYYYD", //
                    "DWYYYYYYYYYD", //
                    "DYYYYYYYYYYD", //
                    "DYYYYYYYYYYD", //
                    "DYYYYYYYYYYD", //
                    "DDDDDDDDDDDD"});
    });
}

QImage testButton(bool raised) {
    return button(QSize(28, 14), raised, [](QPainter& painter, QPoint shift) {
        drawPixels(painter, QPoint(8, 3) + shift,
                   {"    K   K  ", //
                    "   KK    K ", //
                    "KKKWK K   K", //
                    "KWWWK  K  K", //
                    "KWWWK  K  K", //
                    "KKKWK K   K", //
                    "   KK    K ", //
                    "    K   K  "});
    });
}

QImage commandButton(const QString& text, bool raised) {
    const QSize size(75, 25);
    const int width = pixelTextWidth(text);
    const int left = (size.width() - width) / 2;
    requireFit(text, left, width, size.width());
    const int baseline = (size.height() + AboveBaseline) / 2;
    return button(size, raised, [&](QPainter& painter, QPoint shift) {
        drawPixelText(painter, QPoint(left, baseline) + shift, text, InkBlack);
    });
}

void put(const QDir& artRoot, const QString& name, const QImage& image) {
    save(image, artRoot, Folder + name + QStringLiteral(".bmp"), MaxColours);
}

} // namespace

void drawOptionsDialog(const QDir& artRoot) {
    // Only the size of the grid unit's picture is used.
    save(canvas(10, 10, WindowWhite), artRoot, Folder + QStringLiteral("Base.bmp"), 2);

    put(artRoot, QStringLiteral("Chk_Up"), switchBox(true));
    put(artRoot, QStringLiteral("Chk_Dw"), switchBox(false));
    put(artRoot, QStringLiteral("Opt_Up"), messageBox(true));
    put(artRoot, QStringLiteral("Opt_Dw"), messageBox(false));

    for (int row = 1; row <= 3; ++row) {
        const QString timer = QStringLiteral("Timer(%1)").arg(row);
        const QString tmr = QStringLiteral("Tmr%1").arg(row);
        put(artRoot, tmr + QStringLiteral("_For"), heading(48, timer, Lettering::Dark));
        put(artRoot, tmr + QStringLiteral("_Los"), heading(48, timer, Lettering::Greyed));
        put(artRoot, tmr + QStringLiteral("_On"), caption(72, timer + QStringLiteral(" :On")));
        put(artRoot, tmr + QStringLiteral("_Off"), caption(72, timer + QStringLiteral(" :Off")));
    }

    const QString signal = QStringLiteral("Time signal");
    put(artRoot, QStringLiteral("TimeSig_For"), heading(60, signal, Lettering::Dark));
    put(artRoot, QStringLiteral("TimeSig_Los"), heading(60, signal, Lettering::Greyed));
    put(artRoot, QStringLiteral("TimeSig_On"), caption(84, signal + QStringLiteral(" :On")));
    put(artRoot, QStringLiteral("TimeSig_Off"), caption(84, signal + QStringLiteral(" :Off")));

    put(artRoot, QStringLiteral("Message"), caption(64, QStringLiteral("Message Box")));
    put(artRoot, QStringLiteral("Hour"), caption(36, QStringLiteral("Hour")));
    put(artRoot, QStringLiteral("Minute"), caption(48, QStringLiteral("Minute")));
    put(artRoot, QStringLiteral("File"), caption(28, QStringLiteral("File :")));

    put(artRoot, QStringLiteral("Input_Up"), browseButton(true));
    put(artRoot, QStringLiteral("Input_Dw"), browseButton(false));
    put(artRoot, QStringLiteral("Test_Up"), testButton(true));
    put(artRoot, QStringLiteral("Test_Dw"), testButton(false));

    const struct {
        const char* store;
        const char* text;
    } commands[] = {{"Ok", "OK"}, {"Cancel", "Cancel"}, {"Version", "Version"}};
    for (const auto& command : commands) {
        const QString store = QString::fromLatin1(command.store);
        const QString text = QString::fromLatin1(command.text);
        put(artRoot, store + QStringLiteral("_0"), commandButton(text, true));
        put(artRoot, store + QStringLiteral("_1"), commandButton(text, false));
    }
}

} // namespace art
