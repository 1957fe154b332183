#pragma once

#include "timekeeping/clock_face.h"
#include "timekeeping/mdl1.h"

#include <QString>

class Sound_Player;

// Reopens the player on the file and sounds it.
void playSequence(Sound_Player& player, const QString& file);

// Whether the time-signal step would announce now: armed by a shown minute, and switched on.
bool timeSignalDue(const Mdl1& m);

// Runs on an hour change, right after the tick stored the new hour.
void timeSignalStep(Mdl1& m, Clock_Face& face);

// Runs for timer n = 1, 2, 3 on a minute change, right after the tick stored the new minute.
void alarmStep(Mdl1& m, Clock_Face& face, int n);
// The same for a given time. The tick passes the time it read, because a tick nested in an
// alarm's box may move Now_Minute on before the later timers of the waiting tick are checked.
void alarmStep(Mdl1& m, Clock_Face& face, int n, int hour, int minute);

QString timeSignalPrompt(int hour);                   // "Timer signal: 15時00分"
QString alarmPrompt(int timer, int hour, int minute); // "Timer(2): 7時05分"
