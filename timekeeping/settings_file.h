#pragma once

#include "timekeeping/mdl1.h"
#include "timekeeping/settings_record.h"

#include <QByteArray>
#include <QString>

// TN.sav: the record's fields in order, little-endian, no padding; each string a 16-bit byte
// count and the bytes in the system's 8-bit code page (a text over 65535 bytes is cut there).
QByteArray encodeSettings(const Settings_Record& record);
// Fields past the end of the data keep their start values (0, empty). The first field that
// does not fit, a string whose count runs past the end included, ends the reading.
Settings_Record decodeSettings(const QByteArray& data);

// The folder with exactly one trailing '/' (an empty folder gives "./").
QString appFolder(const QString& folder);

// Sets App_Folder to the settings folder and reads App_Folder + "TN.sav", creating an empty file
// when there is none. A file that cannot be read gives the all-zero record, and so does anything
// but a regular file (a FIFO, a device, a socket, a folder, a link to one), which is not opened
// for reading at all.
void loadSettings(Mdl1& m, const QString& settingsFolder);

// What a save did: the file's path, and why it was not written, as the system says it (empty
// when it was).
struct Save_Result {
    QString path;
    QString failure;
    bool written() const { return failure.isEmpty(); }
};

// Writes the record to App_Folder + "TN.sav", replacing the old file only once the new one is
// complete. A read-only TN.sav is never replaced, nor anything but a regular file, and nothing
// is made through a link that leads nowhere. A save that cannot write leaves the old file as it
// was and says why.
Save_Result saveSettings(const Mdl1& m);
