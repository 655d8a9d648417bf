#pragma once
// Puts the Qt forms in place of the headless ones for as long as the object
// lives: the user-interaction interface, the database choice dialog and the
// update log. The program keeps one in main() around its event loop.

#include "DBPathProviderForm.h"
#include "QtUserInteraction.h"

#include <memory>

class TQtUserInterfaceServices
{
public:
    TQtUserInterfaceServices();
    ~TQtUserInterfaceServices();
    TQtUserInterfaceServices(const TQtUserInterfaceServices &) = delete;
    TQtUserInterfaceServices &operator=(const TQtUserInterfaceServices &) = delete;

private:
    TQtUserInteraction FInteraction;
    TQtDBPathChoice FPathChoice;
    std::unique_ptr<TScopedUserInteraction> FInstalledInteraction;
    std::unique_ptr<TScopedDBForms> FInstalledForms;
};
