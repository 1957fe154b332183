// A bare Qt Widgets window of the clock's size: the baseline of the idle and start-up benchmarks.
// With --green it stands where the clock does, in green, for the start-up probe to see.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(180, 100);
    if (QCoreApplication::arguments().contains(QStringLiteral("--green"))) {
        QPalette green = window.palette();
        green.setColor(QPalette::Window, QColor(0, 200, 0));
        window.setPalette(green);
        window.move(0, 0);
    } else {
        window.move(0, 200); // below the clock, which stands at the top left corner
    }
    window.show();
    return app.exec();
}
