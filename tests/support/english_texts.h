#pragma once

#include "platform/session/text_language.h"

#include <QCoreApplication>
#include <QTranslator>

// The program's English texts for as long as it lives, as under an English locale.
class English_Texts {
public:
    English_Texts()
        : translator_(installTextLanguage(*QCoreApplication::instance(), Text_Language::English)) {
        if (!translator_)
            qFatal("the English translation did not load");
    }
    ~English_Texts() {
        QCoreApplication::removeTranslator(translator_);
        delete translator_;
    }
    English_Texts(const English_Texts&) = delete;
    English_Texts& operator=(const English_Texts&) = delete;

private:
    QTranslator* translator_;
};
