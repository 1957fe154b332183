#include "timekeeping/settings_file.h"

#include "platform/session/regular_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>
#include <limits>

namespace {

constexpr qsizetype max_string_bytes = std::numeric_limits<quint16>::max();
// Four strings at their longest after the 36 fixed bytes: anything beyond is not ours to read.
constexpr qsizetype max_record_bytes = 36 + 4 * (2 + max_string_bytes);

template <typename T> void appendNumber(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

void appendString(QByteArray& out, const QString& text) {
    // The count has 16 bits; a longer text is cut so that the fields after it stay in place.
    const QByteArray bytes = text.toLocal8Bit().left(max_string_bytes);
    appendNumber(out, static_cast<quint16>(bytes.size()));
    out.append(bytes);
}

// Reads the fields in file order. The first field that does not fit in the data ends the
// reading: it and every field after it keep their start values.
class Record_Reader {
public:
    explicit Record_Reader(const QByteArray& data) : data_(data) {}

    template <typename T> void read(T& field) {
        if (!fits(sizeof(T)))
            return;
        field = qFromLittleEndian<T>(data_.constData() + pos_);
        pos_ += sizeof(T);
    }

    template <typename T, std::size_t N> void read(std::array<T, N>& fields) {
        for (T& field : fields)
            read(field);
    }

    void read(QString& field) {
        quint16 count = 0;
        read(count);
        if (!fits(count))
            return;
        field = QString::fromLocal8Bit(data_.constData() + pos_, count);
        pos_ += count;
    }

private:
    bool fits(qsizetype size) {
        ended_ = ended_ || data_.size() - pos_ < size;
        return !ended_;
    }

    const QByteArray& data_;
    qsizetype pos_ = 0;
    bool ended_ = false;
};

QString settingsPath(const QString& folder) {
    return folder + QStringLiteral("TN.sav");
}

// Read-only means no write permission bit at all: root may write anything, but a file marked
// read-only must still not be replaced.
bool isMarkedReadOnly(const QString& path) {
    const QFileInfo info(path);
    const QFileDevice::Permissions writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    return info.exists() && !(info.permissions() & writeBits);
}

Settings_Record readSettingsFile(const QString& path) {
    QFile file(path);
    switch (fileKind(path)) {
    case File_Kind::Missing:
        // Leaves an empty file behind, as a fresh start does; never through a link to nowhere.
        file.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        return {};
    case File_Kind::Other:
        return {};
    case File_Kind::Regular:
        break;
    }
    if (!openRegularForReading(file, path))
        return {};
    const QByteArray data = file.read(max_record_bytes);
    if (file.error() != QFileDevice::NoError)
        return {};
    return decodeSettings(data);
}

} // namespace

QByteArray encodeSettings(const Settings_Record& r) {
    QByteArray out;
    out.reserve(44);
    appendNumber(out, r.Pos_Left);
    appendNumber(out, r.Pos_Top);
    appendNumber(out, r.Scr_Width);
    appendNumber(out, r.Scr_Height);
    for (std::uint8_t on : r.Tmr_On)
        appendNumber(out, on);
    appendNumber(out, r.TimeSig_On_Flag);
    for (std::uint8_t on : r.Msg_On)
        appendNumber(out, on);
    for (std::int16_t hour : r.Tmr_Hour)
        appendNumber(out, hour);
    for (std::int16_t minute : r.Tmr_Minute)
        appendNumber(out, minute);
    for (const QString& file : r.Wave_File)
        appendString(out, file);
    return out;
}

Settings_Record decodeSettings(const QByteArray& data) {
    Settings_Record r;
    Record_Reader reader(data);
    reader.read(r.Pos_Left);
    reader.read(r.Pos_Top);
    reader.read(r.Scr_Width);
    reader.read(r.Scr_Height);
    reader.read(r.Tmr_On);
    reader.read(r.TimeSig_On_Flag);
    reader.read(r.Msg_On);
    reader.read(r.Tmr_Hour);
    reader.read(r.Tmr_Minute);
    for (QString& file : r.Wave_File)
        reader.read(file);
    return r;
}

QString appFolder(const QString& folderPath) {
    QString folder = QDir::fromNativeSeparators(folderPath);
    if (folder.isEmpty())
        return QStringLiteral("./"); // the current folder, never the root
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

void loadSettings(Mdl1& m, const QString& settingsFolder) {
    m.App_Folder = appFolder(settingsFolder);
    m.settings = readSettingsFile(settingsPath(m.App_Folder));
}

Save_Result saveSettings(const Mdl1& m) {
    Save_Result result;
    result.path = settingsPath(m.App_Folder);
    // A rename would replace a read-only file, or a FIFO or a device node in the file's place
    // (or the link to one), and would make a file where a link leads nowhere.
    if (fileKind(result.path) == File_Kind::Other) {
        result.failure = QStringLiteral("not a regular file");
        return result;
    }
    if (isMarkedReadOnly(result.path)) {
        result.failure = QStringLiteral("the file is marked read-only");
        return result;
    }
    result.failure = whyNotWritable(result.path);
    if (!result.failure.isEmpty())
        return result;
    // The record goes to a temporary file beside TN.sav, which commit() puts on the disk and
    // renames over the old file only once it is complete: a crash or a full disk mid-save keeps
    // the old settings. Leaving without commit discards the temporary file. The bytes are
    // written straight to the file, so that a failing write says why (Qt's own message for it
    // is "Unknown error").
    QSaveFile file(result.path);
    file.setDirectWriteFallback(false);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        result.failure = file.errorString();
        return result;
    }
    result.failure = writeAll(file.handle(), encodeSettings(m.settings));
    if (result.failure.isEmpty() && !file.commit())
        result.failure = file.errorString();
    return result;
}
