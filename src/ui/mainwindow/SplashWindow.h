#pragma once
// The window shown while the program starts: the title with the user
// interface's version ("TRAXOVADOS 5.5.5") and, below, the rights notice.

#include <QWidget>

class TfrmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget *aParent = nullptr);
    // "%s %s" of the title and the version.
    static QString TitleLine();
};
