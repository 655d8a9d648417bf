#pragma once
// Operates a modal window from inside its own event loop: the action runs as
// soon as a modal widget of the wanted type is active. A window that never
// appears fails the test (after a few seconds) instead of hanging it.

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

void WhenModal(const std::function<bool(QWidget *)> &aAction);

template <class TWidget> void WhenModal(const std::function<void(TWidget *)> &aAction)
{
    WhenModal([aAction](QWidget *aWidget) {
        auto *widget = qobject_cast<TWidget *>(aWidget);
        if (!widget)
            return false;
        aAction(widget);
        return true;
    });
}
