#pragma once

#include "platform/message_box.h"

#include <QList>
#include <functional>

// Records every box. whileOpen, when set, runs as if the user were still looking at the box
// (a test can run nested ticks there); the box then "closes".
class Fake_Message_Box : public Message_Box {
public:
    struct Shown {
        QString prompt;
        Message_Style style;
        QString title;
    };

    void show(const QString& prompt, Message_Style style, const QString& title) override {
        shown.append({prompt, style, title});
        ++openBoxes;
        if (whileOpen)
            whileOpen(shown.last());
        --openBoxes;
    }

    QStringList prompts() const {
        QStringList list;
        for (const Shown& s : shown)
            list << s.prompt;
        return list;
    }

    QList<Shown> shown;
    int openBoxes = 0;
    std::function<void(const Shown&)> whileOpen;
};
