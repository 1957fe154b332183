// The screen seam over Qt's screens: every monitor in twips, the primary first, at the one scale
// of twips the desktop has. Runs on two offscreen screens side by side, the second of ratio 2.
#include "platform/screen.h"

#include <QGuiApplication>
#include <QTest>

class Tst_Screen_Info : public QObject {
    Q_OBJECT
private slots:
    // The ratio-2 screen's 2048 x 1536 device pixels are 1024 x 768 of the program's. (Qt's
    // offscreen platform makes its last screen the primary.)
    void listsEveryMonitorInTwipsThePrimaryFirst() {
        const Qt_Screen_Info screen;
        const QRect plain(0, 0, 15360, 11520);
        const QRect fine(15360, 0, 15360, 11520);
        const bool plainIsPrimary = QGuiApplication::primaryScreen()->name() == "Plain";
        QCOMPARE(screen.twipsPerPixel(), 15);
        const Monitors expected = plainIsPrimary ? Monitors{plain, fine} : Monitors{fine, plain};
        QCOMPARE(screen.monitorsTwips(), expected);
    }
};

QTEST_MAIN(Tst_Screen_Info)
#include "tst_screen_info.moc"
