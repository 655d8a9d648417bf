#pragma once
// The file choice of a window that reads a CSV table (a table of variations, measurements): the open
// dialog titled aTitle, starting at the edit's file, the chosen path written into the edit.

class QLineEdit;
class QString;

void ChooseTableFileInto(QLineEdit *aEdit, const QString &aTitle);
