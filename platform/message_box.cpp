/*
 * Shows a Qt message box with an OK button and blocks until the user closes it.
 */
#include "platform/message_box.h"

#include <QMessageBox>

void Qt_Message_Box::show(const QString& prompt, Message_Style style, const QString& title) {
    QMessageBox box(style == Message_Style::Information ? QMessageBox::Information
                                                        : QMessageBox::NoIcon,
                    title, prompt, QMessageBox::Ok);
    box.exec();
}
