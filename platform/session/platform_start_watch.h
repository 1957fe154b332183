#pragma once

#include <QList>
#include <QMutex>
#include <QString>
#include <QtGlobal>
#include <functional>

// Where none of the platforms Qt tries comes up (no X server answers, no compositor), the
// QApplication constructor writes its lines about the plugin and aborts the program (status 134,
// a core dump). While a watch stands, Qt's messages wait in it: should Qt give up, whatIsMissing()
// names what the program needs in one line, that line alone goes to standard error and the
// program ends with status 1; when it has nothing to say, the waiting messages and Qt's own
// verdict go out as they came and Qt aborts as it would. Once Qt has started, finish() sends the
// waiting messages on. So the display probes run only for a start that fails: a start that finds
// its display opens no connection of its own before Qt's.
class Platform_Start_Watch {
public:
    explicit Platform_Start_Watch(std::function<QString()> whatIsMissing);
    ~Platform_Start_Watch();
    Platform_Start_Watch(const Platform_Start_Watch&) = delete;
    Platform_Start_Watch& operator=(const Platform_Start_Watch&) = delete;

    // Qt's messages take their usual way again, those that waited first.
    void finish();

private:
    struct Held {
        QtMsgType type;
        QByteArray file, function, category;
        int line;
        QString text;
    };
    static void receive(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void giveUp(const QMessageLogContext& context, const QString& text);

    std::function<QString()> whatIsMissing_;
    QtMessageHandler previous_ = nullptr;
    QMutex heldLock_;
    QList<Held> held_;
};
