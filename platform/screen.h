#pragma once

#include <QObject>
#include <functional>

// The primary screen as the windows see it: its size in twips and the twips in one pixel.
class Screen_Info {
public:
    virtual ~Screen_Info() = default;
    virtual int widthTwips() const = 0;
    virtual int heightTwips() const = 0;
    virtual int twipsPerPixel() const = 0;
};

class Qt_Screen_Info : public Screen_Info {
public:
    int widthTwips() const override;
    int heightTwips() const override;
    int twipsPerPixel() const override;

    // Calls `changed` whenever the primary screen changes size or another screen becomes the
    // primary one (the old one gone).
    void watch(std::function<void()> changed);

private:
    void watchPrimary();

    std::function<void()> changed_;
    QMetaObject::Connection geometryWatch_;
};
