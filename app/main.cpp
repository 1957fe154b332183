// Tessellon, a desktop digital clock.
//
//   main ── binds the real services ──> Mdl1 (Services, settings, tick state, dialog's place)
//    │                                    ▲            │ time · wake · message box · file dialog
//    └─> App_Coordinator                  │            │ screen · MMControl(0..3) players
//          owns Frm_Base (the clock) ─────┤            ▼
//               Frm_Com  (command panel)  │       platform/ seams (Qt, SDL2_mixer, Linux);
//               Frm_Opt, Frm_Ver          │       fakes in tests
//          runs the clock's load sequence (TN.sav, placement, players, the blank face) and
//          wires the windows' requests (signals) to one another. Frm_Base, Frm_Com and Frm_Ver
//          are Sprite_Windows; all four windows are built from sprite_window/'s slots and
//          buttons, which know the screen and nothing of Mdl1.
//
// Layers: app/ -> the windows (clock_window/, command_panel/, options_dialog/, about_window/,
// none into another) -> sprite_window/ and timekeeping/ (side by side) -> platform/, whose rooms
// (sound/, session/, wake/, x11/) stand on its root seams only. The layering test checks it.
//
// One tick: the clock sleeps until its face can change. The wake source (Frm_Base's Timer1,
// started once the load is done: a timerfd on the wall clock armed for the next local minute
// boundary and cancelled when the clock is set or the machine resumes, and an inotify watch on
// the time zone) re-arms itself and calls Frm_Base::tick() from the event loop; showing the
// clock ticks once at once. The tick (timekeeping/clock_tick) reads the time through Mdl1's time
// source, repaints the changed slots through the Clock_Face interface that Frm_Base implements,
// runs the time signal on an hour change and the alarms on an hour or minute change; they play
// through the players and may wait in a message box, inside which the wake source goes on firing
// and nested ticks run. The minutes after a tick that change nothing but the minute digits are
// put on the screen by the window paint's own thread (Services::windowPaint) while the program
// sleeps through them; the face's state follows before the program handles anything else.
//
// Every change the user makes is saved at once; End, a close from the window manager, SIGTERM,
// SIGHUP, SIGINT and the session's end all run End's steps. One clock runs per settings file.
//
// The players play in the sound host, this program run again as a child with no display while
// the clock holds a sound (platform/sound/sound_host), so that SDL2_mixer and what it loads are
// given back once the sounds are.
//
// Before any of it, with no platform yet: the command line (--help, --version) is answered; and
// should Qt find no display the clock could be shown on, the program says so in one line where
// Qt would abort.

#include "app/command_line.h"
#include "app/coordinator.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"
#include "platform/screen.h"
#include "platform/session/platform_choice.h"
#include "platform/session/platform_start_watch.h"
#include "platform/session/private_folder.h"
#include "platform/session/single_instance.h"
#include "platform/session/system_settings_folder.h"
#include "platform/session/termination_signals.h"
#include "platform/session/text_language.h"
#include "platform/sound/decoder_child.h"
#include "platform/sound/hosted_sound_player.h"
#include "platform/sound/local_audio.h"
#include "platform/sound/sound_host.h"
#include "platform/sound/sound_host_link.h"
#include "platform/wake/system_time_source.h"
#include "platform/wake/system_wake_source.h"
#include "platform/x11/x11_window_paint.h"
#include "timekeeping/mdl1.h"

#include <QApplication>
#include <QDir>
#include <cstdio>
#include <malloc.h>
#include <unistd.h>

namespace {

Session_Environment sessionEnvironment(int argc, char* argv[]) {
    Session_Environment env;
    env.waylandDisplay = qEnvironmentVariable("WAYLAND_DISPLAY");
    env.sessionType = qEnvironmentVariable("XDG_SESSION_TYPE");
    env.display = qEnvironmentVariable("DISPLAY");
    env.qtPlatform = qEnvironmentVariable("QT_QPA_PLATFORM");
    for (int i = 0; i < argc; ++i)
        env.arguments << QString::fromLocal8Bit(argv[i]);
    return env;
}

} // namespace

int main(int argc, char* argv[]) {
    // The clock runs itself again to decode a sound file, apart from the clock (decoder_child);
    // that call is not the user's, so it comes before the command line's reading, and a signal
    // ends it at once.
    if (decoder_child::isCalled(argc, argv))
        return decoder_child::run(argc, argv);
    // A sound's samples, megabytes, go back to the system when its player gives them back.
    // glibc maps a block that large apart, but once it has freed one it raises that threshold to
    // the block's size: the next sound's samples then come from a heap, which keeps them when
    // they are freed, and at rest the clock would hold the last sound it played. A threshold
    // that is set stays where it is (glibc's default).
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    // The clock's sounds play in a process of its own (sound_host), started by the clock while
    // it holds a sound; it needs no display.
    if (sound_host::isCalled(argc, argv))
        return sound_host::run(argc, argv);
    // Before any thread exists: no signal ends the program before End's steps can run.
    Termination_Signals::holdUntilWatched();
    Session_Environment env = sessionEnvironment(argc, argv);
    const Command_Line commandLine = readCommandLine(env.arguments);
    switch (commandLine.action) {
    case Command_Line::Action::ShowHelp:
    case Command_Line::Action::ShowVersion:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stdout);
        return 0;
    case Command_Line::Action::Refuse:
        std::fputs(commandLine.text.toLocal8Bit().constData(), stderr);
        return refusedCommandLineStatus;
    case Command_Line::Action::Run:
        break;
    }
    const QString platform = platformToRequest(env);
    if (!platform.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", platform.toLocal8Bit());
        env.qtPlatform = platform;
    }
    // With shared-memory images each paint waits for the X server's answer (a round trip through
    // Qt's event thread, several wake-ups a minute); the clock's few small paints cost less
    // through the socket, and nothing then waits.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // 120 dpi stays at device-pixel ratio 1 (the clock stays 180 x 100 pixels); 200 % doubles.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::Round);
    // The display is probed only should Qt fail to start on it.
    Platform_Start_Watch platformStart(
        [&env] { return missingDisplay(env, systemDisplayProbes()); });
    QApplication app(argc, argv);
    platformStart.finish();
    installTextLanguage(app, textLanguageOfEnvironment());
    // Qt takes the windows' X class from the application name (WM_CLASS "tessellon",
    // "Tessellon", the desktop entry's StartupWMClass); the desktop file name ties the windows to
    // the entry and its icon elsewhere (the Wayland app id).
    QCoreApplication::setApplicationName(QStringLiteral("Tessellon"));
    QGuiApplication::setDesktopFileName(QStringLiteral("org.tessellon.Tessellon"));
    // Closing a message box while no window is shown must not end the program: only End does.
    app.setQuitOnLastWindowClosed(false);

    // A signal from here on waits in the event loop for End's steps.
    Termination_Signals terminationSignals;

    System_Settings_Folder settingsFolder(QCoreApplication::applicationDirPath());
    Single_Instance instance(QDir(settingsFolder.path()).filePath(QStringLiteral("TN.sav")),
                             privateSocketFolder(qEnvironmentVariable("XDG_RUNTIME_DIR"),
                                                 QStringLiteral("/tmp"), ::geteuid()));
    if (!instance.claim())
        return 0;

    System_Time_Source time;
    System_Wake_Source wake;
    Qt_Message_Box messages;
    Qt_Open_File_Dialog files;
    Qt_Screen_Info screen;
    // "/proc/self/exe" stays the running program across an upgrade that replaces its file.
    Local_Audio localAudio(QStringLiteral("/proc/self/exe"));
    Sound_Host_Link soundHost(QStringLiteral("/proc/self/exe"));
    Hosted_Sound_Player player0(soundHost, localAudio, 0), player1(soundHost, localAudio, 1),
        player2(soundHost, localAudio, 2), player3(soundHost, localAudio, 3);

    Services services{&time, &messages, &files, &screen, {&player0, &player1, &player2, &player3}};
    services.settingsFolder = &settingsFolder;
    services.wake = &wake;
    X11_Window_Paint windowPaint;
    services.windowPaint = &windowPaint;
    Mdl1 m(services);
    App_Coordinator coordinator(m);
    QObject::connect(&instance, &Single_Instance::raiseRequested, &coordinator,
                     &App_Coordinator::raiseClock);
    QObject::connect(&terminationSignals, &Termination_Signals::received, &coordinator,
                     &App_Coordinator::endProgram);
#if QT_CONFIG(sessionmanager)
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &coordinator,
                     &App_Coordinator::endProgram);
#endif
    screen.watch([&coordinator] { coordinator.screenChanged(); });
    const int status = app.exec();
    // End has closed the players: the process ends without waiting on the device or a decoding
    // (the sound host, if one runs, sees the socket close and ends by itself).
    localAudio.prepareForExit();
    return status;
}
