/*
 * Compares the text with each number's own spelling, so "7" passes and "07" fails.
 */
#include "options_dialog/time_text.h"

bool isValidTimeText(const QString& text, int largest) {
    if (text.isEmpty())
        return true;
    for (int value = 0; value <= largest; ++value)
        if (text == QString::number(value))
            return true;
    return false;
}
