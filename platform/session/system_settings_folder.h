#pragma once

#include "platform/settings_folder.h"

// What decides the settings folder at start-up.
struct Settings_Folder_Facts {
    QString executableDir;
    bool fileBesideExecutable = false;  // anything named TN.sav stands there, a link included
    bool executableDirWritable = false; // a new file could be made there
    QString xdgConfigHome;              // XDG_CONFIG_HOME; empty when unset
    QString home;                       // HOME
};

// A copy run from its build or unpacked folder keeps TN.sav beside it; an installed copy (its
// folder not writable and no TN.sav there) keeps it in the user's configuration folder,
// $XDG_CONFIG_HOME/tessellon or ~/.config/tessellon. A relative XDG_CONFIG_HOME counts as unset.
QString chooseSettingsFolder(const Settings_Folder_Facts& facts);

// Decides once, when built, by looking beside the executable and trying to make a file there
// (permission bits alone do not tell: root writes where they say no, a read-only mount refuses
// root); creates the configuration folder when it is chosen.
class System_Settings_Folder : public Settings_Folder {
public:
    explicit System_Settings_Folder(const QString& executableDir);
    QString path() const override { return path_; }

private:
    QString path_;
};
