/*
 * Checks how a locale name selects the text language and whether the English texts are complete
 * and reach the prompts. The locale functions are given their names as arguments, so these tests
 * leave the process environment alone. The translation file is read as plain XML, which needs
 * TESSELLON_SOURCE_DIR to point at the source tree. The last two tests share the application
 * object: a translator installed there changes the prompts of later calls, so each row that
 * installs one takes it out again.
 */
#include "fakes/fake_message_box.h"
#include "options_dialog/commit.h"
#include "platform/session/text_language.h"
#include "timekeeping/announcements.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

class Tst_Text_Language : public QObject {
    Q_OBJECT
private slots:
    // The original texts under a Japanese, C or POSIX locale (and none), English under any
    // other: the locale's name decides, generated on the machine or not.
    void languageOfALocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("english");
        // The Japanese rows cover a name with a codeset, with another codeset and with no
        // territory, so the answer can't hang on the exact spelling "ja_JP.UTF-8".
        QTest::newRow("ja_JP.UTF-8") << "ja_JP.UTF-8" << false;
        QTest::newRow("ja_JP.eucJP") << "ja_JP.eucJP" << false;
        QTest::newRow("ja") << "ja" << false;
        QTest::newRow("C") << "C" << false;
        QTest::newRow("C.UTF-8") << "C.UTF-8" << false;
        QTest::newRow("POSIX") << "POSIX" << false;
        QTest::newRow("no locale at all") << "" << false;
        QTest::newRow("en_US.UTF-8") << "en_US.UTF-8" << true;
        QTest::newRow("en_GB") << "en_GB" << true;
        QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << true;
        QTest::newRow("fr_FR@euro") << "fr_FR@euro" << true;
        QTest::newRow("zh_CN.UTF-8, CJK but not Japanese") << "zh_CN.UTF-8" << true;
        // Guards against a match on the first letter alone: "jv" shares its j with "ja" but must
        // give English.
        QTest::newRow("jv_ID, Javanese, starts with j") << "jv_ID" << true;
    }
    void languageOfALocale() {
        QFETCH(QString, locale);
        QFETCH(bool, english);
        // The result is reduced to English or not, so a false row shows only that English was not
        // chosen.
        QCOMPARE(textLanguageFor(locale) == Text_Language::English, english);
    }

    // As the C library picks the language of messages.
    void messagesLocale_data() {
        QTest::addColumn<QString>("lcAll");
        QTest::addColumn<QString>("lcMessages");
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("expected");
        // LC_ALL wins even when it is "C" and the other two name real languages.
        QTest::newRow("LC_ALL before the others") << "C"
                                                  << "de_DE.UTF-8"
                                                  << "en_US.UTF-8"
                                                  << "C";
        // An empty LC_ALL counts as not set, so the choice falls through to the next variable.
        QTest::newRow("LC_MESSAGES before LANG") << ""
                                                 << "ja_JP.UTF-8"
                                                 << "en_US.UTF-8"
                                                 << "ja_JP.UTF-8";
        QTest::newRow("LANG alone") << ""
                                    << ""
                                    << "de_DE.UTF-8"
                                    << "de_DE.UTF-8";
        // With nothing set the name stays empty, which languageOfALocale expects not to select
        // English.
        QTest::newRow("none set") << ""
                                  << ""
                                  << ""
                                  << "";
    }
    void messagesLocale() {
        QFETCH(QString, lcAll);
        QFETCH(QString, lcMessages);
        QFETCH(QString, lang);
        QFETCH(QString, expected);
        QCOMPARE(messagesLocaleName(lcAll, lcMessages, lang), expected);
    }

    // Every text has its English translation, with the same placeholders as the original.
    void translationIsComplete() {
        // If the variable is unset the path starts at /translations, and the failed open then
        // reports that path.
        QFile ts(qEnvironmentVariable("TESSELLON_SOURCE_DIR") + "/translations/tessellon_en.ts");
        QVERIFY2(ts.open(QIODevice::ReadOnly), qPrintable(ts.fileName()));
        QXmlStreamReader xml(&ts);
        // Holds the latest source text until its translation element is reached, since a .ts
        // message lists the source first.
        QString source;
        int messages = 0;
        // Matches a percent sign and one digit, such as %1. Other forms, such as %n, are not
        // compared.
        const QRegularExpression placeholder(QStringLiteral("%\\d"));
        const auto placeholders = [&](const QString& text) {
            QStringList found;
            for (const QRegularExpressionMatch& m : placeholder.globalMatch(text))
                found << m.captured();
            // Sorted because a translation may reorder its placeholders: "%2 of %1" matches "%1 of
            // %2", while a missing or doubled one still makes the lists differ.
            found.sort();
            return found;
        };
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement)
                continue;
            if (xml.name() == QLatin1String("source")) {
                source = xml.readElementText();
            } else if (xml.name() == QLatin1String("translation")) {
                // A finished translation has no type attribute; Qt's tools add one to mark
                // unfinished or dropped entries, so its mere presence fails the test.
                const bool unfinished = xml.attributes().hasAttribute("type");
                const QString english = xml.readElementText();
                QVERIFY2(!unfinished && !english.isEmpty(), qPrintable(source));
                // The two encodings agree only for pure ASCII: "é" is one byte in Latin-1 but two
                // in UTF-8. Japanese text left in the translation is caught this way.
                QVERIFY2(english.isEmpty() || english.toLatin1() == english.toUtf8(),
                         qPrintable("not English: " + english));
                QCOMPARE(placeholders(english), placeholders(source));
                ++messages;
            }
        }
        // The loop also ends on malformed XML, so without this check a file broken halfway would
        // pass on its first half.
        QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
        // Keeps a file with few or no translation elements from passing just because the loop had
        // little to compare.
        QVERIFY(messages > 40);
    }

    // Without a translator the prompts show the texts as written in the source, which are
    // Japanese.
    void originalLanguageInstallsNothing() {
        QCOMPARE(installTextLanguage(*QCoreApplication::instance(), Text_Language::Original),
                 nullptr);
        QCOMPARE(alarmPrompt(1, 7, 30), QString("Timer(1): 7時30分"));
    }

    // The boxes' prompts and titles in each language.
    void boxes_data() {
        QTest::addColumn<bool>("english");
        QTest::addColumn<QString>("alarm");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QStringList>("wrongNumbers");
        // The minute is padded to two digits and the hour is not: 7 and 5 give 7:05. The
        // wrong-number messages are listed in the order the boxes must appear.
        QTest::newRow("original")
            << false << "Timer(2): 7時05分"
            << "Timer signal: 15時00分"
            << QStringList{
                   "Timer(1):Hourに入力された数字が間違っています。タイマー機能が働きません。",
                   "Timer(1):Minuteに入力された数字が間違っています。",
                   "Timer(3):Minuteに入力された数字が間違っています。"};
        QTest::newRow("English")
            << true << "Timer(2): 7:05"
            << "Timer signal: 15:00"
            << QStringList{
                   "Timer(1): The number entered in Hour is wrong. The timer will not work.",
                   "Timer(1): The number entered in Minute is wrong.",
                   "Timer(3): The number entered in Minute is wrong."};
    }
    void boxes() {
        QFETCH(bool, english);
        QFETCH(QString, alarm);
        QFETCH(QString, signal);
        QFETCH(QStringList, wrongNumbers);
        QTranslator* translator =
            installTextLanguage(*QCoreApplication::instance(),
                                english ? Text_Language::English : Text_Language::Original);
        // Null stands for the original language, so the cleanup below has something to remove only
        // in the English row.
        QCOMPARE(translator != nullptr, english);
        QCOMPARE(alarmPrompt(2, 7, 5), alarm);
        QCOMPARE(timeSignalPrompt(15), signal);

        // Timer 1 on with a wrong hour and minute, timer 3 off with a wrong minute.
        Settings_Record record;
        Dialog_Entries entries;
        entries.Dlg_On = {1, 0, 0, 0};
        // 24 and 60 are each one past the largest valid value, and "x" is no number at all. Timer
        // 2 is valid and must stay silent, while timer 3 must be reported although it is off,
        // giving three boxes.
        entries.hour = {"24", "0", "0"};
        entries.minute = {"60", "0", "x"};
        Fake_Message_Box messages;
        commitOptions(entries, record, messages);
        QCOMPARE(messages.prompts(), wrongNumbers);
        for (const Fake_Message_Box::Shown& box : messages.shown)
            QCOMPARE(box.title, QString("Tessellon"));
        // The application outlives this row, so the translator has to leave it before the next
        // test asks for a prompt. The test also deletes the object it was handed.
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
        // The Japanese text is back at once, which shows that the prompt is looked up on each call
        // and not kept from the first one.
        QCOMPARE(alarmPrompt(1, 7, 30), QString("Timer(1): 7時30分"));
    }
};

// Creates the application object that installTextLanguage is handed through
// QCoreApplication::instance().
QTEST_MAIN(Tst_Text_Language)
#include "tst_text_language.moc"
