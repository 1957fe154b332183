// The options dialog's sprites and the captions and labels of its slots, drawn on the dialog's
// grey in the classic 3D look: raised buttons, sunken boxes, dark or embossed grey lettering.
#include "art_common.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace art {

namespace {

const QRgb FaceGrey = qRgb(192, 192, 192);
const QRgb HighlightWhite = qRgb(255, 255, 255);
const QRgb ShadowGrey = qRgb(128, 128, 128);
const QRgb DarkShadowBlack = qRgb(0, 0, 0);
const QRgb WindowWhite = qRgb(255, 255, 255);
const QRgb InkBlack = qRgb(0, 0, 0);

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

// The outline face of the lettering at scale 2, where the grid is fine enough for it.
const QString OutlineFont = QStringLiteral("liberation2/LiberationSans-Regular.ttf");

// The outline face at the pixel size whose capitals are scale times as high as the pixel
// face's.
QFont outlineFace(int scale) {
    int size = AboveBaseline * scale;
    while (textInk(font(OutlineFont, size), QStringLiteral("H")).bounds.height() <
           AboveBaseline * scale)
        ++size;
    return font(OutlineFont, size);
}

// Text in the pixel face at 1x. At a larger scale each letter is set in the outline face,
// centred on where the pixel face's letter stands at that scale, on the scaled baseline, so
// that the letters keep their 1x places; a letter wider than its 1x place moves right just
// enough to keep a gap to the one before.
void drawPixelText(QImage& image, QPoint baseline, const QString& text, QRgb colour, int scale) {
    const QFont outline = scale > 1 ? outlineFace(scale) : QFont();
    int x = baseline.x();
    int inkEnd = 0; // the first column after the previous letter's ink, at the scale
    for (const QChar c : text) {
        if (c == QLatin1Char(' ')) {
            x += advance(c);
            continue;
        }
        const Glyph& g = glyph(c);
        if (scale > 1) {
            const Ink ink = textInk(outline, QString(c));
            const int width = advance(c) - 1;
            const int left =
                std::max(x * scale + (width * scale - ink.bounds.width()) / 2, inkEnd + scale / 2);
            stamp(image, ink, QPoint(left, baseline.y() * scale + ink.bounds.top()), colour);
            inkEnd = left + ink.bounds.width();
        } else {
            for (int row = 0; row < 10; ++row)
                for (int column = 0; g.rows[row][column] != '\0'; ++column)
                    if (const QPoint at(x + column, baseline.y() - AboveBaseline + row);
                        g.rows[row][column] == '#' && image.valid(at))
                        image.setPixel(at, colour);
        }
        x += advance(c);
    }
}

enum class Lettering { Dark, Greyed };

// Greyed lettering is drawn like disabled text: mid grey over a white copy one pixel down-right.
void drawLettering(QImage& image, QPoint baseline, const QString& text, Lettering lettering,
                   int scale) {
    if (lettering == Lettering::Dark) {
        drawPixelText(image, baseline, text, InkBlack, scale);
        return;
    }
    drawPixelText(image, baseline + QPoint(1, 1), text, HighlightWhite, scale);
    drawPixelText(image, baseline, text, ShadowGrey, scale);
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

QImage caption(int width, const QString& text, int scale) {
    requireFit(text, CaptionLeft, pixelTextWidth(text), width);
    QImage image = canvas(width * scale, 12 * scale, FaceGrey);
    drawLettering(image, QPoint(CaptionLeft, TextBaseline), text, Lettering::Dark, scale);
    return image;
}

// Headings end flush with the right edge of the row's frame, so they are set right-aligned.
QImage heading(int width, const QString& text, Lettering lettering, int scale) {
    const int textLeft = width - HeadingRight - pixelTextWidth(text);
    requireFit(text, textLeft, pixelTextWidth(text), width);
    QImage image = canvas(width * scale, 12 * scale, FaceGrey);
    drawLettering(image, QPoint(textLeft, TextBaseline), text, lettering, scale);
    return image;
}

// A horizontal or vertical line from one pixel to another, both included (1x).
void edgeLine(QImage& image, QPoint from, QPoint to, QRgb colour, int scale) {
    fill(image, QRect(from, to).normalized(), colour, scale);
}

// The two-pixel 3D edge of a button or a well: raised is lit from the top left, sunken the
// other way round.
void drawBevel(QImage& image, const QRect& r, bool raised, int scale) {
    const QRgb outerLit = raised ? HighlightWhite : ShadowGrey;
    const QRgb outerDark = raised ? DarkShadowBlack : HighlightWhite;
    const QRgb innerLit = raised ? FaceGrey : DarkShadowBlack;
    const QRgb innerDark = raised ? ShadowGrey : FaceGrey;
    edgeLine(image, r.topLeft(), r.topRight() - QPoint(1, 0), outerLit, scale);
    edgeLine(image, r.topLeft(), r.bottomLeft() - QPoint(0, 1), outerLit, scale);
    edgeLine(image, r.bottomLeft(), r.bottomRight(), outerDark, scale);
    edgeLine(image, r.topRight(), r.bottomRight(), outerDark, scale);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    edgeLine(image, inner.topLeft(), inner.topRight() - QPoint(1, 0), innerLit, scale);
    edgeLine(image, inner.topLeft(), inner.bottomLeft() - QPoint(0, 1), innerLit, scale);
    edgeLine(image, inner.bottomLeft(), inner.bottomRight(), innerDark, scale);
    edgeLine(image, inner.topRight(), inner.bottomRight(), innerDark, scale);
}

QRgb iconColour(char c) {
    switch (c) {
    case 'K':
        return InkBlack;
    case 'W':
        return HighlightWhite;
    case 'Y':
        return qRgb(255, 255, 0);
    case 'D':
        return qRgb(128, 128, 0);
    default:
        std::fprintf(stderr, "unknown pixel colour '%c'\n", c);
        std::exit(1);
    }
}

using Pixel_Rows = std::vector<std::string>;

// The picture at twice the size by the Scale2x rule: each pixel becomes four, and a corner of
// the four takes the colour of the two neighbours it touches when those agree, so diagonal
// strokes step half as far without a colour being added.
Pixel_Rows scale2x(const Pixel_Rows& rows) {
    const auto at = [&](int x, int y) {
        if (y < 0 || y >= static_cast<int>(rows.size()) || x < 0 ||
            x >= static_cast<int>(rows[y].size()))
            return ' ';
        return rows[y][x];
    };
    Pixel_Rows doubled(rows.size() * 2);
    for (int y = 0; y < static_cast<int>(rows.size()); ++y)
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char p = at(x, y), up = at(x, y - 1), down = at(x, y + 1);
            const char left = at(x - 1, y), right = at(x + 1, y);
            const bool corners = up != down && left != right;
            doubled[2 * y] += corners && left == up ? up : p;
            doubled[2 * y] += corners && up == right ? right : p;
            doubled[2 * y + 1] += corners && down == left ? left : p;
            doubled[2 * y + 1] += corners && right == down ? down : p;
        }
    return doubled;
}

// Small pictures written as rows of letters, one letter a pixel in its iconColour; a space is
// left unpainted. At scale 2 they are drawn by scale2x.
void drawPixels(QImage& image, QPoint topLeft, const Pixel_Rows& rows, int scale) {
    const Pixel_Rows fine = scale == 2 ? scale2x(rows) : rows;
    for (int y = 0; y < static_cast<int>(fine.size()); ++y)
        for (int x = 0; x < static_cast<int>(fine[y].size()); ++x)
            if (fine[y][x] != ' ')
                image.setPixel(topLeft * scale + QPoint(x, y), iconColour(fine[y][x]));
}

// The on/off boxes: a sunken white well, with a check mark in the selected one.
QImage switchBox(bool checked, int scale) {
    QImage image = canvas(12 * scale, 12 * scale, FaceGrey);
    drawBevel(image, QRect(0, 0, 12, 12), false, scale);
    fill(image, QRect(2, 2, 8, 8), WindowWhite, scale);
    if (checked)
        drawPixels(image, QPoint(3, 3),
                   {"     K", //
                    "    KK", //
                    "K  KKK", //
                    "KKKKK ", //
                    " KKK  ", //
                    "  K   "},
                   scale);
    return image;
}

// The message checkboxes: a white box in a plain dark rim, without the light lower edge of the
// switch boxes, with a filled square when ticked.
QImage messageBox(bool ticked, int scale) {
    QImage image = canvas(12 * scale, 12 * scale, FaceGrey);
    bevelRing(image, QRect(0, 0, 12, 12), ShadowGrey, ShadowGrey, scale);
    bevelRing(image, QRect(1, 1, 10, 10), DarkShadowBlack, DarkShadowBlack, scale);
    fill(image, QRect(2, 2, 8, 8), WindowWhite, scale);
    if (ticked)
        fill(image, QRect(4, 4, 4, 4), InkBlack, scale);
    return image;
}

// A button face: the bevel, then the content drawn by `content` at its resting offset, one
// pixel further down and right while the button is pressed (1x pixels).
QImage button(QSize size, bool raised, int scale,
              const std::function<void(QImage&, QPoint)>& content) {
    QImage image = canvas(size.width() * scale, size.height() * scale, FaceGrey);
    drawBevel(image, QRect(QPoint(0, 0), size), raised, scale);
    content(image, raised ? QPoint(0, 0) : QPoint(1, 1));
    return image;
}

QImage browseButton(bool raised, int scale) {
    return button(QSize(28, 14), raised, scale, [scale](QImage& image, QPoint shift) {
        drawPixels(image, QPoint(8, 3) + shift,
                   {" DDDD       ", //
                    "DWWWWDDDDDD ", //
                    "DWYYYYYYYYYD", //
                    "DWYYYYYYYYYD", //
                    "DYYYYYYYYYYD", //
                    "DYYYYYYYYYYD", //
                    "DYYYYYYYYYYD", //
                    "DDDDDDDDDDDD"},
                   scale);
    });
}

QImage testButton(bool raised, int scale) {
    return button(QSize(28, 14), raised, scale, [scale](QImage& image, QPoint shift) {
        drawPixels(image, QPoint(8, 3) + shift,
                   {"    K   K  ", //
                    "   KK    K ", //
                    "KKKWK K   K", //
                    "KWWWK  K  K", //
                    "KWWWK  K  K", //
                    "KKKWK K   K", //
                    "   KK    K ", //
                    "    K   K  "},
                   scale);
    });
}

QImage commandButton(const QString& text, bool raised, int scale) {
    const QSize size(75, 25);
    const int width = pixelTextWidth(text);
    const int left = (size.width() - width) / 2;
    requireFit(text, left, width, size.width());
    const int baseline = (size.height() + AboveBaseline) / 2;
    return button(size, raised, scale, [&](QImage& image, QPoint shift) {
        drawPixelText(image, QPoint(left, baseline) + shift, text, InkBlack, scale);
    });
}

} // namespace

void drawOptionsDialog(const QDir& artRoot, int scale) {
    const auto put = [&](const QString& name, const QImage& image) {
        save(image, artRoot, atScale(Folder + name + QStringLiteral(".bmp"), scale), MaxColours);
    };
    // Only the size of the grid unit's picture is used.
    save(canvas(10 * scale, 10 * scale, WindowWhite), artRoot,
         atScale(Folder + QStringLiteral("Base.bmp"), scale), 2);

    put(QStringLiteral("Chk_Up"), switchBox(true, scale));
    put(QStringLiteral("Chk_Dw"), switchBox(false, scale));
    put(QStringLiteral("Opt_Up"), messageBox(true, scale));
    put(QStringLiteral("Opt_Dw"), messageBox(false, scale));

    for (int row = 1; row <= 3; ++row) {
        const QString timer = QStringLiteral("Timer(%1)").arg(row);
        const QString tmr = QStringLiteral("Tmr%1").arg(row);
        put(tmr + QStringLiteral("_For"), heading(48, timer, Lettering::Dark, scale));
        put(tmr + QStringLiteral("_Los"), heading(48, timer, Lettering::Greyed, scale));
        put(tmr + QStringLiteral("_On"), caption(72, timer + QStringLiteral(" :On"), scale));
        put(tmr + QStringLiteral("_Off"), caption(72, timer + QStringLiteral(" :Off"), scale));
    }

    const QString signal = QStringLiteral("Time signal");
    put(QStringLiteral("TimeSig_For"), heading(60, signal, Lettering::Dark, scale));
    put(QStringLiteral("TimeSig_Los"), heading(60, signal, Lettering::Greyed, scale));
    put(QStringLiteral("TimeSig_On"), caption(84, signal + QStringLiteral(" :On"), scale));
    put(QStringLiteral("TimeSig_Off"), caption(84, signal + QStringLiteral(" :Off"), scale));

    put(QStringLiteral("Message"), caption(64, QStringLiteral("Message Box"), scale));
    put(QStringLiteral("Hour"), caption(36, QStringLiteral("Hour"), scale));
    put(QStringLiteral("Minute"), caption(48, QStringLiteral("Minute"), scale));
    put(QStringLiteral("File"), caption(28, QStringLiteral("File :"), scale));

    put(QStringLiteral("Input_Up"), browseButton(true, scale));
    put(QStringLiteral("Input_Dw"), browseButton(false, scale));
    put(QStringLiteral("Test_Up"), testButton(true, scale));
    put(QStringLiteral("Test_Dw"), testButton(false, scale));

    const struct {
        const char* store;
        const char* text;
    } commands[] = {{"Ok", "OK"}, {"Cancel", "Cancel"}, {"Version", "Version"}};
    for (const auto& command : commands) {
        const QString store = QString::fromLatin1(command.store);
        const QString text = QString::fromLatin1(command.text);
        put(store + QStringLiteral("_0"), commandButton(text, true, scale));
        put(store + QStringLiteral("_1"), commandButton(text, false, scale));
    }
}

} // namespace art
