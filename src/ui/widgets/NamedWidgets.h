#pragma once
// Widgets made with their object name, by which tests and style sheets find them.

#include <QPushButton>
#include <QString>

template <class TWidget> TWidget *Named(TWidget *aWidget, const QString &aName)
{
    aWidget->setObjectName(aName);
    return aWidget;
}

inline QPushButton *NamedButton(const QString &aText, const QString &aName, QWidget *aParent)
{
    return Named(new QPushButton(aText, aParent), aName);
}
