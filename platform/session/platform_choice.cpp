#include "platform/session/platform_choice.h"

bool shouldUseXcb(const Session_Environment& env) {
    const bool wayland =
        !env.waylandDisplay.isEmpty() ||
        env.sessionType.compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
    const bool xServer = !env.display.isEmpty();
    bool platformChosen = !env.qtPlatform.isEmpty();
    for (const QString& argument : env.arguments.mid(1)) {
        // Qt reads "-platform name" and "--platform name" alike.
        if (argument == QLatin1String("-platform") || argument == QLatin1String("--platform"))
            platformChosen = true;
    }
    return wayland && xServer && !platformChosen;
}
