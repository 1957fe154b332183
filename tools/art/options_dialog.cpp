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

const QColor Face(192, 192, 192);
const QColor Highlight(255, 255, 255);
const QColor Shadow(128, 128, 128);
const QColor DarkShadow(0, 0, 0);
const QColor Window(255, 255, 255);
const QColor Ink(0, 0, 0);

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
int textWidth(const QString& text) {
    int width = 0;
    for (const QChar c : text)
        width += advance(c);
    return text.isEmpty() ? 0 : width - 1;
}

void drawText(QPainter& painter, QPoint baseline, const QString& text, QColor colour) {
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
        drawText(painter, baseline, text, Ink);
        return;
    }
    drawText(painter, baseline + QPoint(1, 1), text, Highlight);
    drawText(painter, baseline, text, Shadow);
}

void requireFit(const QString& name, const QString& text, int left, int width, int available) {
    if (left < 0 || left + width > available) {
        std::fprintf(stderr, "%s: \"%s\" is %d pixels wide and does not fit in %d\n",
                     qPrintable(name), qPrintable(text), width, available);
        std::exit(1);
    }
}

// The captions and headings share one baseline so that a row's texts line up; with 12-pixel
// high slots it puts the capitals level with the middle of the 12-pixel boxes.
constexpr int TextBaseline = 10;
constexpr int CaptionLeft = 2;  // gap after the box the caption belongs to
constexpr int HeadingRight = 2; // room for the emboss and a margin to the frame's corner

QImage caption(const QString& name, int width, const QString& text) {
    requireFit(name, text, CaptionLeft, textWidth(text), width);
    QImage image = canvas(width, 12, Face);
    QPainter painter(&image);
    preparePainter(painter);
    drawLettering(painter, QPoint(CaptionLeft, TextBaseline), text, Lettering::Dark);
    return image;
}

// Headings end flush with the right edge of the row's frame, so they are set right-aligned.
QImage heading(const QString& name, int width, const QString& text, Lettering lettering) {
    const int textLeft = width - HeadingRight - textWidth(text);
    requireFit(name, text, textLeft, textWidth(text), width);
    QImage image = canvas(width, 12, Face);
    QPainter painter(&image);
    preparePainter(painter);
    drawLettering(painter, QPoint(textLeft, TextBaseline), text, lettering);
    return image;
}

void line(QPainter& painter, QPoint from, QPoint to, QColor colour) {
    painter.setPen(colour);
    painter.drawLine(from, to);
}

// The two-pixel 3D edge of a button or a well: raised is lit from the top left, sunken the
// other way round.
void drawBevel(QPainter& painter, const QRect& r, bool raised) {
    const QColor outerLit = raised ? Highlight : Shadow;
    const QColor outerDark = raised ? DarkShadow : Highlight;
    const QColor innerLit = raised ? Face : DarkShadow;
    const QColor innerDark = raised ? Shadow : Face;
    line(painter, r.topLeft(), r.topRight() - QPoint(1, 0), outerLit);
    line(painter, r.topLeft(), r.bottomLeft() - QPoint(0, 1), outerLit);
    line(painter, r.bottomLeft(), r.bottomRight(), outerDark);
    line(painter, r.topRight(), r.bottomRight(), outerDark);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    line(painter, inner.topLeft(), inner.topRight() - QPoint(1, 0), innerLit);
    line(painter, inner.topLeft(), inner.bottomLeft() - QPoint(0, 1), innerLit);
    line(painter, inner.bottomLeft(), inner.bottomRight(), innerDark);
    line(painter, inner.topRight(), inner.bottomRight(), innerDark);
}

// Small pictures written as rows of letters, one letter a pixel; a space is left unpainted.
using Palette = std::function<QColor(char)>;

void drawPixels(QPainter& painter, QPoint topLeft, std::initializer_list<const char*> rows,
                const Palette& palette) {
    int y = topLeft.y();
    for (const char* row : rows) {
        for (int x = 0; row[x] != '\0'; ++x)
            if (row[x] != ' ') {
                painter.setPen(palette(row[x]));
                painter.drawPoint(topLeft.x() + x, y);
            }
        ++y;
    }
}

QColor iconColour(char c) {
    switch (c) {
    case 'K':
        return Ink;
    case 'S':
        return Shadow;
    case 'W':
        return Highlight;
    case 'Y':
        return QColor(255, 255, 0);
    case 'D':
        return QColor(128, 128, 0);
    default:
        std::fprintf(stderr, "unknown pixel colour '%c'\n", c);
        std::exit(1);
    }
}

// The on/off boxes: a sunken white well, with a check mark in the selected one.
QImage switchBox(bool checked) {
    QImage image = canvas(12, 12, Face);
    QPainter painter(&image);
    preparePainter(painter);
    drawBevel(painter, image.rect(), false);
    painter.fillRect(QRect(2, 2, 8, 8), Window);
    if (checked)
        drawPixels(painter, QPoint(3, 3),
                   {"     K", //
                    "    KK", //
                    "K  KKK", //
                    "KKKKK ", //
                    " KKK  ", //
                    "  K   "},
                   iconColour);
    return image;
}

// The message checkboxes: a flat white box, with a filled square when ticked.
QImage messageBox(bool ticked) {
    QImage image = canvas(12, 12, Face);
    QPainter painter(&image);
    preparePainter(painter);
    painter.setPen(Shadow);
    painter.drawRect(QRect(0, 0, 11, 11));
    painter.setPen(DarkShadow);
    painter.drawRect(QRect(1, 1, 9, 9));
    painter.fillRect(QRect(2, 2, 8, 8), Window);
    if (ticked)
        painter.fillRect(QRect(4, 4, 4, 4), Ink);
    return image;
}

// A button face: the bevel, then the content drawn by `content` at its resting offset, one
// pixel further down and right while the button is pressed.
QImage button(QSize size, bool raised, const std::function<void(QPainter&, QPoint)>& content) {
    QImage image = canvas(size.width(), size.height(), Face);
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
                    "DDDDDDDDDDDD"},
                   iconColour);
    });
}

QImage testButton(bool raised) {
    return button(QSize(28, 14), raised, [](QPainter& painter, QPoint shift) {
        drawPixels(painter, QPoint(8, 3) + shift,
                   {"   K   K   ", //
                    "  KK    K  ", //
                    "KKKK K   K ", //
                    "KSKK  K  K ", //
                    "KSKK  K  K ", //
                    "KKKK K   K ", //
                    "  KK    K  ", //
                    "   K   K   "},
                   iconColour);
    });
}

QImage commandButton(const QString& name, const QString& text, bool raised) {
    const QSize size(75, 25);
    const int width = textWidth(text);
    const int left = (size.width() - width) / 2;
    requireFit(name, text, left, width, size.width());
    const int baseline = (size.height() + AboveBaseline) / 2;
    return button(size, raised, [&](QPainter& painter, QPoint shift) {
        drawText(painter, QPoint(left, baseline) + shift, text, Ink);
    });
}

void put(const QDir& artRoot, const QString& name, const QImage& image) {
    save(image, artRoot, Folder + name + QStringLiteral(".bmp"), MaxColours);
}

} // namespace

void drawOptionsDialog(const QDir& artRoot) {
    // Only the size of the grid unit's picture is used.
    save(canvas(10, 10, Window), artRoot, Folder + QStringLiteral("Base.bmp"), 2);

    put(artRoot, QStringLiteral("Chk_Up"), switchBox(true));
    put(artRoot, QStringLiteral("Chk_Dw"), switchBox(false));
    put(artRoot, QStringLiteral("Opt_Up"), messageBox(true));
    put(artRoot, QStringLiteral("Opt_Dw"), messageBox(false));

    for (int row = 1; row <= 3; ++row) {
        const QString timer = QStringLiteral("Timer(%1)").arg(row);
        const QString tmr = QStringLiteral("Tmr%1").arg(row);
        put(artRoot, tmr + QStringLiteral("_For"),
            heading(tmr + QStringLiteral("_For"), 48, timer, Lettering::Dark));
        put(artRoot, tmr + QStringLiteral("_Los"),
            heading(tmr + QStringLiteral("_Los"), 48, timer, Lettering::Greyed));
        put(artRoot, tmr + QStringLiteral("_On"),
            caption(tmr + QStringLiteral("_On"), 72, timer + QStringLiteral(" :On")));
        put(artRoot, tmr + QStringLiteral("_Off"),
            caption(tmr + QStringLiteral("_Off"), 72, timer + QStringLiteral(" :Off")));
    }

    const QString signal = QStringLiteral("Time signal");
    put(artRoot, QStringLiteral("TimeSig_For"),
        heading(QStringLiteral("TimeSig_For"), 60, signal, Lettering::Dark));
    put(artRoot, QStringLiteral("TimeSig_Los"),
        heading(QStringLiteral("TimeSig_Los"), 60, signal, Lettering::Greyed));
    put(artRoot, QStringLiteral("TimeSig_On"),
        caption(QStringLiteral("TimeSig_On"), 84, signal + QStringLiteral(" :On")));
    put(artRoot, QStringLiteral("TimeSig_Off"),
        caption(QStringLiteral("TimeSig_Off"), 84, signal + QStringLiteral(" :Off")));

    put(artRoot, QStringLiteral("Message"),
        caption(QStringLiteral("Message"), 64, QStringLiteral("Message Box")));
    put(artRoot, QStringLiteral("Hour"),
        caption(QStringLiteral("Hour"), 36, QStringLiteral("Hour")));
    put(artRoot, QStringLiteral("Minute"),
        caption(QStringLiteral("Minute"), 48, QStringLiteral("Minute")));
    put(artRoot, QStringLiteral("File"),
        caption(QStringLiteral("File"), 28, QStringLiteral("File :")));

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
        put(artRoot, store + QStringLiteral("_0"), commandButton(store, text, true));
        put(artRoot, store + QStringLiteral("_1"), commandButton(store, text, false));
    }
}

} // namespace art
