#include "platform/session/platform_start_watch.h"

#include <QMutexLocker>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Qt's threads may write while the watch ends.
std::atomic<Platform_Start_Watch*> standing = nullptr;

// A context as Qt gave it: a part it left out stays left out.
QMessageLogContext contextOf(const QByteArray& file, int line, const QByteArray& function,
                             const QByteArray& category) {
    const auto orNull = [](const QByteArray& part) {
        return part.isNull() ? nullptr : part.constData();
    };
    return QMessageLogContext(orNull(file), line, orNull(function), orNull(category));
}

} // namespace

Platform_Start_Watch::Platform_Start_Watch(std::function<QString()> whatIsMissing)
    : whatIsMissing_(std::move(whatIsMissing)) {
    standing = this;
    previous_ = qInstallMessageHandler(&Platform_Start_Watch::receive);
}

Platform_Start_Watch::~Platform_Start_Watch() {
    finish();
}

void Platform_Start_Watch::finish() {
    if (standing != this)
        return;
    qInstallMessageHandler(previous_);
    standing = nullptr;
    QList<Held> held;
    {
        const QMutexLocker locker(&heldLock_);
        held.swap(held_);
    }
    for (const Held& message : held)
        qt_message_output(message.type,
                          contextOf(message.file, message.line, message.function, message.category),
                          message.text);
}

void Platform_Start_Watch::receive(QtMsgType type, const QMessageLogContext& context,
                                   const QString& text) {
    Platform_Start_Watch* watch = standing;
    if (!watch) {
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
        return;
    }
    if (type == QtFatalMsg) {
        watch->giveUp(context, text);
        return;
    }
    const QMutexLocker locker(&watch->heldLock_);
    watch->held_.append({type, QByteArray(context.file), QByteArray(context.function),
                         QByteArray(context.category), context.line, text});
}

// Runs inside Qt's message handling, which hands any message of its own straight to standard
// error; returning lets Qt abort.
void Platform_Start_Watch::giveUp(const QMessageLogContext& context, const QString& text) {
    const QString missing = whatIsMissing_();
    if (!missing.isEmpty()) {
        std::fprintf(stderr, "%s\n", missing.toLocal8Bit().constData());
        std::fflush(stderr);
        // Qt is half made: nothing of it is unwound.
        std::_Exit(1);
    }
    const QMutexLocker locker(&heldLock_);
    for (const Held& message : std::as_const(held_))
        previous_(message.type,
                  contextOf(message.file, message.line, message.function, message.category),
                  message.text);
    previous_(QtFatalMsg, context, text);
}
