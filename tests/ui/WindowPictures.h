#pragma once
// Pictures of windows as a test drives them, for the docs: saved only when the environment variable
// names a folder.

#include <QString>

class QWidget;

// Saves aWindow as aName (a .png file name) into the folder aFolderVariable names; nothing without it.
void SavePictureIfAsked(const char *aFolderVariable, QWidget *aWindow, const QString &aName);
