#pragma once

#include "platform/file_dialog.h"

#include <QStringList>

// Answers the next open-file dialog with the path a test set, or cancels when none is set.
class Fake_Open_File_Dialog : public Open_File_Dialog {
public:
    std::optional<QString> open(const QString& title, const QString& filter) override {
        asked << title + QLatin1Char('|') + filter;
        std::optional<QString> answer = nextAnswer;
        nextAnswer.reset();
        return answer;
    }

    std::optional<QString> nextAnswer;
    QStringList asked; // "title|filter" of every dialog shown
};
