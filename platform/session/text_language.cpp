/*
 * Chooses between the original texts and the English ones from the locale variables. The first
 * non-empty variable names the locale, and its language part alone decides. Only when that gives
 * English is a translator loaded and installed.
 */
#include "platform/session/text_language.h"

#include <QCoreApplication>
#include <QTranslator>

QString messagesLocaleName(const QString& lcAll, const QString& lcMessages, const QString& lang) {
    // Order is precedence, and an empty value counts as unset: with LC_ALL empty and LC_MESSAGES
    // "de_DE", LANG is not looked at.
    for (const QString& name : {lcAll, lcMessages, lang})
        if (!name.isEmpty())
            return name;
    return QString();
}

Text_Language textLanguageFor(const QString& localeName) {
    // A name is language[_territory][.codeset][@modifier]: "ja_JP.UTF-8", "C.UTF-8".
    const QString language = localeName.section(QLatin1Char('@'), 0, 0)
                                 .section(QLatin1Char('.'), 0, 0)
                                 .section(QLatin1Char('_'), 0, 0);
    // "ja_JP.UTF-8" is cut to "ja" and "C.UTF-8" to "C", so both match here; "de_DE@euro" leaves
    // "de" and gets English.
    if (language.isEmpty() || language == QLatin1String("C") ||
        language == QLatin1String("POSIX") || language == QLatin1String("ja"))
        return Text_Language::Original;
    return Text_Language::English;
}

Text_Language textLanguageOfEnvironment() {
    return textLanguageFor(messagesLocaleName(qEnvironmentVariable("LC_ALL"),
                                              qEnvironmentVariable("LC_MESSAGES"),
                                              qEnvironmentVariable("LANG")));
}

QTranslator* installTextLanguage(QCoreApplication& app, Text_Language language) {
    if (language == Text_Language::Original)
        return nullptr;
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/tessellon_en.qm")) ||
        !QCoreApplication::installTranslator(translator)) {
        // Failure to load or install leaves the original texts in place.
        delete translator;
        return nullptr;
    }
    return translator;
}
