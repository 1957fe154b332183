#include "art_common.h"

namespace art {

void drawOptionsDialog(const QDir&) {}

} // namespace art
