#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable for one scope and puts back what was there (SDL, for one, reads
// SDL_AUDIODRIVER and SDL_DISKAUDIOFILE each time a device opens).
class Scoped_Env {
public:
    Scoped_Env(const char* name, const QByteArray& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        qputenv(name, value);
    }
    ~Scoped_Env() {
        if (wasSet_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    Scoped_Env(const Scoped_Env&) = delete;
    Scoped_Env& operator=(const Scoped_Env&) = delete;

private:
    const char* name_;
    bool wasSet_;
    QByteArray old_;
};
