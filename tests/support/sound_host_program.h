#pragma once

#include <QString>

// The sound host the tests and benchmarks hand to Sound_Host_Link (sound_host_child.cpp).
inline QString soundHostProgram() {
    return QStringLiteral(TESSELLON_SOUND_HOST);
}
