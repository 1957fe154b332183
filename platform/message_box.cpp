#include "platform/message_box.h"

#include <QMessageBox>

void Qt_Message_Box::show(const QString& prompt, int style, const QString& title) {
    QMessageBox box(style == Information ? QMessageBox::Information : QMessageBox::NoIcon, title,
                    prompt, QMessageBox::Ok);
    box.exec();
}
