#pragma once

#include <QFile>
#include <QString>

// What stands at a path, links followed. A FIFO, a device, a socket or a folder is Other; so
// is a link to one, and a link that leads nowhere or into a loop: nothing is read, replaced or
// made through it. Missing means nothing at all stands there.
enum class File_Kind { Missing, Regular, Other };
File_Kind fileKind(const QString& path);

// Opens a regular file, or a link to one, for reading. Whatever else stands there is not
// opened for reading, and nothing here waits on a FIFO or a device. False when not opened.
bool openRegularForReading(QFile& file, const QString& path);

// Why this user may not write the file at a path (a read-only mount, another owner, a file
// where a folder should be), as the system says it; empty when it may, or when nothing is there.
QString whyNotWritable(const QString& path);

// Writes all the bytes to an open file. Why it failed (a full disk, a size limit), as the system
// says it; empty when written.
QString writeAll(int fd, const QByteArray& bytes);
