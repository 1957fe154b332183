#include "art_common.h"

namespace art {

void drawCommandPanel(const QDir&) {}

} // namespace art
