#pragma once

#include <QString>
#include <sys/types.h>

// Whether what lstat() saw is a folder only this user can reach: a real folder, not a link,
// owned by the user, with mode 0700 exactly.
bool isPrivateFolder(mode_t mode, uid_t owner, uid_t user);

// The folder for this user's sockets: the runtime folder ($XDG_RUNTIME_DIR) when it is private;
// otherwise tessellon-<uid> in the shared temporary folder, made when missing. Empty when neither
// is private (another user may have made the fallback first): the caller then runs without.
QString privateSocketFolder(const QString& runtimeFolder, const QString& sharedTemporaryFolder,
                            uid_t user);
