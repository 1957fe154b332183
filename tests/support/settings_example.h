#pragma once

#include "timekeeping/settings_record.h"

#include <QByteArray>

// The 57-byte TN.sav of a clock at 1500, 3000 twips on a 1024 x 768 screen at 96 dpi, timer 1
// on at 7:30 with a message and C:\WAVE\A.WAV, the time signal on without a message.
inline Settings_Record exampleRecord() {
    Settings_Record r;
    r.Pos_Left = 1500;
    r.Pos_Top = 3000;
    r.Scr_Width = 15360;
    r.Scr_Height = 11520;
    r.Tmr_On = {1, 0, 0};
    r.TimeSig_On_Flag = 1;
    r.Msg_On = {1, 0, 0, 0};
    r.Tmr_Hour = {7, 0, 0};
    r.Tmr_Minute = {30, 0, 0};
    r.Wave_File[0] = QStringLiteral("C:\\WAVE\\A.WAV");
    return r;
}

inline const QByteArray exampleFile = QByteArray::fromHex("DC050000"
                                                          "B80B0000"
                                                          "003C0000"
                                                          "002D0000"
                                                          "010000"
                                                          "01"
                                                          "01000000"
                                                          "070000000000"
                                                          "1E0000000000"
                                                          "0D00") +
                                      QByteArray("C:\\WAVE\\A.WAV") + QByteArray(6, '\0');
