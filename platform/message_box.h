#pragma once

#include <QString>

// A box's look: no icon, or the information icon. The values are the style codes of the
// message-box call the program has always made.
enum class Message_Style { Plain = 0, Information = 64 };

// A modal message box: it returns when the user has closed it.
class Message_Box {
public:
    virtual ~Message_Box() = default;
    virtual void show(const QString& prompt, Message_Style style, const QString& title) = 0;
};

class Qt_Message_Box : public Message_Box {
public:
    void show(const QString& prompt, Message_Style style, const QString& title) override;
};
