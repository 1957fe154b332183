#pragma once

#include <QString>

class QCoreApplication;
class QTranslator;

// The program's texts are written in their original Japanese. A Japanese locale, the C and
// POSIX locales and no locale at all keep them; every other locale gets the English
// translation.
enum class Text_Language { Original, English };

// The locale that names the language of messages, as the C library picks it: LC_ALL, else
// LC_MESSAGES, else LANG. Read from the names alone, so a locale that was never generated
// counts as well.
QString messagesLocaleName(const QString& lcAll, const QString& lcMessages, const QString& lang);

Text_Language textLanguageFor(const QString& localeName);

// The language that the environment's locale asks for (messagesLocaleName, textLanguageFor).
Text_Language textLanguageOfEnvironment();

// Installs the English texts, embedded in the program, into app when language asks for them.
// Returns the translator (app owns it), or nullptr when the original texts stay.
QTranslator* installTextLanguage(QCoreApplication& app, Text_Language language);
