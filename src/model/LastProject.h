#pragma once
// The project the main window shows is kept in table PROJECTLAST, so that the
// next start opens on it. Whatever changes the shown project (the project
// editor, a wizard's new project, a move of a run) stores it here.

#include <QVariant>

class TdmVados;

// The PROJECTID stored in PROJECTLAST; null when none is stored.
QVariant LastProjectID(TdmVados &aDM);

// Stores the current row of PROJECTS as the last project (a no-op when it is
// stored already or no project is current). Posts without asking.
void RememberCurrentProject(TdmVados &aDM);
