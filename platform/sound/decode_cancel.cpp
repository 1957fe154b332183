/*
 * Raises the flag by adding to an eventfd's counter; without a descriptor, cancel() does nothing.
 */
#include "platform/sound/decode_cancel.h"

#include <sys/eventfd.h>
#include <unistd.h>

Decode_Cancel::Decode_Cancel() : fd_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

Decode_Cancel::~Decode_Cancel() {
    if (fd_ >= 0)
        close(fd_);
}

void Decode_Cancel::cancel() {
    if (fd_ >= 0)
        eventfd_write(fd_, 1);
}
