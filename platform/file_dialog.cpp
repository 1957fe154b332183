#include "platform/file_dialog.h"

#include <QFileDialog>

std::optional<QString> Qt_Open_File_Dialog::open(const QString& title, const QString& filter) {
    // Qt's own dialog matches the filter's patterns in any letter case, so "*.WAV" finds the
    // lower-case names most files here have.
    const QString path = QFileDialog::getOpenFileName(nullptr, title, QString(), filter, nullptr,
                                                      QFileDialog::DontUseNativeDialog);
    if (path.isEmpty())
        return std::nullopt;
    return path;
}
