#pragma once

#include "platform/settings_folder.h"

// The folder a test names; nothing decided, nothing created.
class Fake_Settings_Folder : public Settings_Folder {
public:
    QString path() const override { return folder; }

    QString folder;
};
