/*
 * Waits for a modal window by polling from the event loop: Poll offers the active modal widget to
 * the action and queues itself again until the action returns true or five seconds have passed.
 */
#include "ModalDriver.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <memory>

namespace
{

void Poll(const std::function<bool(QWidget *)> &aAction, std::shared_ptr<QElapsedTimer> aClock)
{
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && aAction(modal))
        return;
    if (aClock->elapsed() > 5000) {
        ADD_FAILURE() << "the expected modal window did not appear";
        if (modal)
            modal->close();
        return;
    }
    QTimer::singleShot(10, [aAction, aClock] { Poll(aAction, aClock); });
}

} // namespace

void WhenModal(const std::function<bool(QWidget *)> &aAction)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    // The zero delay lets the caller go on to open the window whose loop then runs Poll.
    QTimer::singleShot(0, [aAction, clock] { Poll(aAction, clock); });
}
