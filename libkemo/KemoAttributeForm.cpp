/*
 * Builds an input form from the attribute catalogue and moves a substance's values into and out of
 * it. The constructor makes one combo box or line edit per catalogue entry and keeps it in FFields
 * under the attribute name; setValues and values walk the same catalogue and find the fields
 * there, so the constructor's keys must match. A blank field and a null value stand for each other
 * in both directions. Only user input emits edited, so loading values does not mark the form as
 * changed.
 */
#include "KemoAttributeForm.h"
#include "KemoListText.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>

namespace kemo
{

namespace
{

// The position of a text, counted from 1, is the code that is stored, because the constructor puts
// a blank item before it. Keep the order and the numbers in the texts together.
QStringList optionTexts(const TAttributeDef &aDef)
{
    if (QLatin1String(aDef.name) == QLatin1String("OptCofFreCode"))
        return {QStringLiteral("1 user-defined"), QStringLiteral("2 pH-dependent"),
                QStringLiteral("3 pH-independent")};
    return {QStringLiteral("1 lumped"), QStringLiteral("2 specified"), QStringLiteral("3 calculated")};
}

} // namespace

TKemoAttributeForm::TKemoAttributeForm(QWidget *aParent) : QWidget(aParent)
{
    auto *layout = new QFormLayout(this);
    for (const auto &def : attributeCatalogue()) {
        const QString name = QString::fromLatin1(def.name);
        QString caption = QString::fromLatin1(def.label);
        // An empty unit gets no brackets: DT50Ref becomes "Half-life of transformation (d)
        // [DT50Ref]".
        if (*def.unit != '\0')
            caption += QStringLiteral(" (%1)").arg(QLatin1String(def.unit));
        caption += QStringLiteral(" [%1]").arg(name);
        QWidget *field = nullptr;
        if (def.kind == TAttributeKind::Option || def.kind == TAttributeKind::Boolean) {
            auto *box = new QComboBox(this);
            box->setObjectName(QStringLiteral("cbx") + name);
            // The blank item at index 0 means no value and makes the index equal to the option
            // code.
            box->addItem(QString());
            box->addItems(def.kind == TAttributeKind::Option ? optionTexts(def)
                                                             : QStringList{boolTrueText(), boolFalseText()});
            // Unlike currentIndexChanged, activated is not emitted when setValues changes the
            // index.
            connect(box, &QComboBox::activated, this, &TKemoAttributeForm::edited);
            field = box;
        } else {
            auto *edit = new QLineEdit(this);
            edit->setObjectName(QStringLiteral("edt") + name);
            connect(edit, &QLineEdit::textEdited, this, &TKemoAttributeForm::edited);
            field = edit;
        }
        layout->addRow(caption, field);
        // The map only points to the fields; the form owns them as their parent.
        FFields[name] = field;
    }
}

// A name absent from aValues yields a null value and clears its field, so nothing of the previous
// substance stays behind.
void TKemoAttributeForm::setValues(const TAttributeValues &aValues)
{
    for (const auto &def : attributeCatalogue()) {
        const QString name = QString::fromLatin1(def.name);
        const QVariant value = aValues.value(name);
        if (auto *box = qobject_cast<QComboBox *>(FFields.at(name))) {
            int index = 0;
            if (!value.isNull())
                index = def.kind == TAttributeKind::Boolean ? (value.toBool() ? 1 : 2) : value.toInt();
            // A code without an item, such as 7 in a box of four items, shows as blank, and values
            // then returns it as null.
            box->setCurrentIndex(index >= 0 && index < box->count() ? index : 0);
        } else if (auto *edit = qobject_cast<QLineEdit *>(FFields.at(name))) {
            edit->setText(value.isNull() ? QString()
                          : def.kind == TAttributeKind::Real
                              ? formatNumber(value.toDouble(), QStringLiteral("."))
                              : value.toString());
        }
    }
}

// Stops at the first bad entry; aValues then holds just the entries before it and should not be
// used. On success it has a key for each catalogue entry, null where the field is blank.
bool TKemoAttributeForm::values(TAttributeValues &aValues, QString &aProblem) const
{
    aValues.clear();
    for (const auto &def : attributeCatalogue()) {
        const QString name = QString::fromLatin1(def.name);
        QWidget *field = FFields.at(name);
        QVariant value;
        if (auto *box = qobject_cast<QComboBox *>(field)) {
            const int index = box->currentIndex();
            if (index > 0)
                value = def.kind == TAttributeKind::Boolean ? QVariant(index == 1) : QVariant(index);
        } else if (auto *edit = qobject_cast<QLineEdit *>(field)) {
            const QString text = edit->text().trimmed();
            if (!text.isEmpty() && def.kind == TAttributeKind::Text) {
                // Free text keeps its outer blanks, though a text of blanks alone counts as empty.
                value = edit->text();
            } else if (!text.isEmpty()) {
                bool ok = false;
                const double number = text.toDouble(&ok);
                if (!ok) {
                    aProblem = QStringLiteral("%1: \"%2\" is not a number; use \".\" as decimal separator")
                                   .arg(name, text);
                    edit->setFocus();
                    return false;
                }
                value = def.kind == TAttributeKind::Real ? QVariant(number) : QVariant(int(number));
                // Checks the number as typed, not the converted value: 2.5 for an Integer
                // attribute is refused instead of passing as 2.
                if (const QString problem = rangeProblem(def, number); !problem.isEmpty()) {
                    aProblem = problem;
                    edit->setFocus();
                    return false;
                }
            }
        }
        aValues.insert(name, value);
    }
    return true;
}

void TKemoAttributeForm::setReadOnly(bool aReadOnly)
{
    for (auto &[name, field] : FFields) {
        // A read-only line edit still lets its text be selected and copied; a combo box has no
        // such mode and is disabled.
        if (auto *edit = qobject_cast<QLineEdit *>(field))
            edit->setReadOnly(aReadOnly);
        else
            field->setEnabled(!aReadOnly);
    }
}

} // namespace kemo
