#include "art_common.h"

namespace art {

void drawAboutWindow(const QDir&) {}

} // namespace art
