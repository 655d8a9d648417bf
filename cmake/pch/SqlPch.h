// Precompiled for the layers on the database: Qt Core and Qt SQL.
#pragma once
#include "CorePch.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
