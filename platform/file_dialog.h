#pragma once

#include <QString>
#include <optional>

// A modal open-file dialog. It returns the chosen full path, or nothing when cancelled.
class Open_File_Dialog {
public:
    virtual ~Open_File_Dialog() = default;
    // filter is a Qt name filter such as "Wave File(*.WAV)"; patterns match in any letter case.
    virtual std::optional<QString> open(const QString& title, const QString& filter) = 0;
};

class Qt_Open_File_Dialog : public Open_File_Dialog {
public:
    std::optional<QString> open(const QString& title, const QString& filter) override;
};
