/*
 * Saves a picture of a window when the given environment variable names a folder.
 */
#include "WindowPictures.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

void SavePictureIfAsked(const char *aFolderVariable, QWidget *aWindow, const QString &aName)
{
    const QString folder = qEnvironmentVariable(aFolderVariable);
    if (folder.isEmpty() || !aWindow)
        return;
    QDir().mkpath(folder);
    // Handles pending events first, so outstanding repaints reach the picture.
    QApplication::processEvents();
    EXPECT_TRUE(aWindow->grab().save(QDir(folder).filePath(aName))) << aName.toStdString();
}
