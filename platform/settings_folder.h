/*
 * Lets callers ask for the folder without knowing how it is chosen.
 */
#pragma once

#include <QString>

// Where TN.sav lives.
class Settings_Folder {
public:
    virtual ~Settings_Folder() = default;
    virtual QString path() const = 0;
};
