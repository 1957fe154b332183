#pragma once

// A flag one thread raises to stop a decoding that another thread waits on: an eventfd, so
// that the waiting thread sees it in the same poll() as the decoder's output.
class Decode_Cancel {
public:
    Decode_Cancel();
    ~Decode_Cancel();
    Decode_Cancel(const Decode_Cancel&) = delete;
    Decode_Cancel& operator=(const Decode_Cancel&) = delete;

    void cancel(); // stays raised
    int fd() const { return fd_; }

private:
    int fd_;
};
