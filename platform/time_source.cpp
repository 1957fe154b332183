#include "platform/time_source.h"

#include <QDate>
#include <QTime>

int System_Time_Source::hour() const {
    return QTime::currentTime().hour();
}

int System_Time_Source::minute() const {
    return QTime::currentTime().minute();
}

int System_Time_Source::month() const {
    return QDate::currentDate().month();
}

int System_Time_Source::day() const {
    return QDate::currentDate().day();
}

// Qt counts Monday as 1 and Sunday as 7; the clock counts Sunday as 1.
int System_Time_Source::weekday() const {
    return QDate::currentDate().dayOfWeek() % 7 + 1;
}
