// The editor's form of substance attributes: one field per catalogue entry,
// named after the attribute ("edtDT50Ref", "cbxOptCofFreCode"), with labels
// and units from the catalogue.
#pragma once

#include "KemoAttributes.h"

#include <QWidget>
#include <map>

class QFormLayout;

namespace kemo
{

class TKemoAttributeForm : public QWidget
{
    Q_OBJECT
public:
    explicit TKemoAttributeForm(QWidget *aParent = nullptr);

    void setValues(const TAttributeValues &aValues);
    // Reads every field; on a bad entry fills aProblem, focuses the field and returns false.
    bool values(TAttributeValues &aValues, QString &aProblem) const;
    void setReadOnly(bool aReadOnly);

Q_SIGNALS:
    void edited();

private:
    std::map<QString, QWidget *> FFields; // by attribute name
};

} // namespace kemo
