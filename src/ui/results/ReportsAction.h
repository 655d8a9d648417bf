#pragma once
// The main window's "Reports" button for its current run, which the main window posts first when it is
// being edited: the report options, the note on the decimal separator, then the run report in the
// browser (in the program's own report viewer when no browser can be started) or the project summary
// window of the run's project.

class QWidget;
class TdmVados;

void ShowReports(TdmVados &aDM, int aRunID, QWidget *aParent = nullptr);
