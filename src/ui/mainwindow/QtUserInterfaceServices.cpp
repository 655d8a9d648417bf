/*
 * Installs the two Qt services through scoped objects; the members they refer to are declared
 * before them, so the installers are destroyed first.
 */
#include "QtUserInterfaceServices.h"

#include "DBUpdateLogForm.h"

#include <QApplication>

TQtUserInterfaceServices::TQtUserInterfaceServices()
    : FInstalledInteraction(std::make_unique<TScopedUserInteraction>(FInteraction)),
      FInstalledForms(std::make_unique<TScopedDBForms>(FPathChoice, []() -> std::unique_ptr<IDBUpdateLog> {
          return std::make_unique<TfrmDBUpdateLog>(QApplication::activeWindow());
      }))
{
}

TQtUserInterfaceServices::~TQtUserInterfaceServices() = default;
