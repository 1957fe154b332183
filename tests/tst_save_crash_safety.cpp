// The settings file survives a program killed in the middle of saving: a child process saves
// two different records in turn as fast as it can, is killed with SIGKILL at a random moment,
// and TN.sav must then hold one of the two records whole, never a mixture, a stub or nothing.
#include "timekeeping/settings_file.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

Settings_Record recordWithPath(const QString& path, int left) {
    Settings_Record r;
    r.Pos_Left = left;
    r.Pos_Top = 3000;
    r.Scr_Width = 15360;
    r.Scr_Height = 11520;
    r.Tmr_On = {1, 0, 1};
    r.Tmr_Hour = {7, 12, 23};
    r.Tmr_Minute = {30, 0, 59};
    r.Wave_File = {path, QString(), path + path, QStringLiteral("/usr/share/sounds/時報.wav")};
    return r;
}

} // namespace

class Tst_Save_Crash_Safety : public QObject {
    Q_OBJECT
private slots:
    void killedWhileSavingLeavesOneWholeRecord() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        Services none;
        Mdl1 m(none);
        m.App_Folder = dir.path() + QLatin1Char('/');
        // A long and a short record, so a torn write or a left-over tail would show.
        const Settings_Record longer = recordWithPath(QString(400, QLatin1Char('a')), 1500);
        const Settings_Record shorter = recordWithPath(QStringLiteral("/tmp/b.wav"), 2500);
        const QByteArray longerBytes = encodeSettings(longer);
        const QByteArray shorterBytes = encodeSettings(shorter);
        m.settings = longer;
        saveSettings(m);

        QRandomGenerator random(20261220);
        for (int round = 0; round < 150; ++round) {
            const pid_t child = fork();
            QVERIFY(child >= 0);
            if (child == 0) {
                for (unsigned i = 0;; ++i) {
                    m.settings = i % 2 ? shorter : longer;
                    saveSettings(m);
                }
            }
            usleep(random.bounded(500, 20000));
            kill(child, SIGKILL);
            int status = 0;
            waitpid(child, &status, 0);
            QVERIFY(WIFSIGNALED(status));

            QFile file(dir.filePath(QStringLiteral("TN.sav")));
            QVERIFY2(file.open(QIODevice::ReadOnly), "TN.sav exists after every kill");
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes == longerBytes || bytes == shorterBytes,
                     qPrintable(QStringLiteral("round %1: %2 bytes").arg(round).arg(bytes.size())));
        }
    }
};

QTEST_APPLESS_MAIN(Tst_Save_Crash_Safety)
#include "tst_save_crash_safety.moc"
