#pragma once
// What the embedded engine needs from this process: the account it is opened
// with, the client library's name in the program's folder, and a lock folder
// of the user's own.

#include <QString>

// The user name handed to the engine.
QString DefaultEngineUserName();

// The engine's password: the per-user setting "EnginePassword" of
// Terrasim/TRAXOVADOS555, with the engine's default as its default. The
// embedded engine does not check it; it is never logged or shown.
QString DefaultEnginePassword();

// The client library the program's folder must hold (a link to the system's).
QString FirebirdClientLibraryName();

// Points FIREBIRD_LOCK at a folder of the current user (under the temporary
// folder) unless it is set already; the engine reads it on the first open,
// and a lock folder created by another user makes every open fail. A folder
// of that name that is not the user's own (or a link) is refused.
void PrepareFirebirdLockFolder();
