#pragma once

#include <QString>

// A modal message box: it returns when the user has closed it.
class Message_Box {
public:
    enum Style { Plain = 0, Information = 64 };

    virtual ~Message_Box() = default;
    virtual void show(const QString& prompt, int style, const QString& title) = 0;
};

class Qt_Message_Box : public Message_Box {
public:
    void show(const QString& prompt, int style, const QString& title) override;
};
