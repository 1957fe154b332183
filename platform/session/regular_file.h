#pragma once

#include <QFile>
#include <QString>

// What stands at a path, links followed. A FIFO, a device, a socket or a folder is Other; so
// is a link to one. A link that leads nowhere is Missing.
enum class File_Kind { Missing, Regular, Other };
File_Kind fileKind(const QString& path);

// Opens a regular file, or a link to one, for reading. Whatever else stands there is not
// opened for reading, and nothing here waits on a FIFO or a device. False when not opened.
bool openRegularForReading(QFile& file, const QString& path);
