#include "art_common.h"

namespace art {

void drawClockWindow(const QDir&) {}

} // namespace art
