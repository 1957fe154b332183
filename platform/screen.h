#pragma once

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
};
