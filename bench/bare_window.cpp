// A bare Qt Widgets window of the clock's size: the memory baseline for the idle benchmark.
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.resize(180, 100);
    window.move(0, 200); // below the clock, which stands at the top left corner
    window.show();
    return app.exec();
}
