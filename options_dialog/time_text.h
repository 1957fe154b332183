#pragma once

#include <QString>

// A time field's text is valid when it is empty or the plain decimal form of 0 to largest
// (23 for an hour, 59 for a minute): no leading zero, sign or blank.
bool isValidTimeText(const QString& text, int largest);
