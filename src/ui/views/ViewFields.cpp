/*
 * Supplies building blocks for data views: a label-and-control form, a button opening the comments
 * window, and a combo box for a day in the year. Each works on the current row of a dataset held
 * by reference, so that dataset must outlive the widgets. BoundFieldsForm leaves the synchronising
 * to a TDBFieldBinder, while DayInYearBox connects itself to the dataset's signals.
 */
#include "ViewFields.h"

#include "CommentsForm.h"
#include "DBFieldBinder.h"
#include "DataModule.h"
#include "NamedWidgets.h"
#include "ReportException.h"
#include "ScenarioEditor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>

QFormLayout *BoundFieldsForm(TdmVados &aDM, TTableDataset &aDataset, const QList<TEditorField> &aFields,
                             QWidget *aParent)
{
    // One binder serves the whole form. It is owned by aParent, not by the layout, so the bindings
    // last as long as the controls' parent.
    auto *binder = new TDBFieldBinder(aDataset, aParent);
    auto *form = new QFormLayout;
    for (const TEditorField &field : aFields) {
        QWidget *control = BoundControl(aDM, aDataset, *binder, field, aParent);
        auto *label = new QLabel(field.Label, aParent);
        label->setObjectName(QStringLiteral("lbl") + field.Column);
        form->addRow(label, control);
    }
    return form;
}

QPushButton *CommentsButton(TTableDataset &aDataset, const QString &aObjectName, QWidget *aParent)
{
    QPushButton *button = NamedButton(QStringLiteral("Comments..."), aObjectName, aParent);
    // In a dialog, push buttons are auto-default, so Enter pressed in a field could open the
    // comments window.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, aParent, [&aDataset, aParent]() {
        TfrmComments window(aDataset, QStringLiteral("COMMENTS"), aParent);
        window.exec();
    });
    return button;
}

QComboBox *DayInYearBox(TdmVados &aDM, TTableDataset &aDataset, const QString &aColumn, QWidget *aParent)
{
    auto *box = new QComboBox(aParent);
    box->setObjectName(QStringLiteral("dbcbx") + aColumn);
    TTableDataset &days = aDM.Table(QStringLiteral("DATETIMECOUNTING"));
    // The rows are copied into the box just below, once, so the table has to be open and current
    // by now.
    aDM.OpenOrRefresh(days);
    for (int row = 0; row < days.RecordCount(); ++row)
        box->addItem(days.ValueAt(row, QStringLiteral("DATEINYEAR")).toString());
    auto show = [box, &aDataset, aColumn]() {
        const QSignalBlocker blocker(box);
        const bool hasRow = aDataset.Active() && !aDataset.IsEmpty();
        // Index -1 leaves the box blank. That happens without a current row and also when the
        // stored text matches no entry; MatchFixedString ignores case.
        box->setCurrentIndex(hasRow ? box->findText(aDataset.AsString(aColumn), Qt::MatchFixedString) : -1);
    };
    // The signals are connected in pairs because a braced list needs elements of one type, here
    // one signal signature.
    for (auto signal : {&TTableDataset::currentChanged, &TTableDataset::rowChanged})
        QObject::connect(&aDataset, signal, box, show);
    for (auto signal : {&TTableDataset::resetDone, &TTableDataset::stateChanged})
        QObject::connect(&aDataset, signal, box, show);
    // activated fires on a user's choice only, so the selection made by show() is not written
    // back.
    QObject::connect(box, &QComboBox::activated, box, [box, &aDataset, aColumn, show](int aIndex) {
        try {
            if (!aDataset.IsEditing())
                aDataset.Edit();
            aDataset.SetValue(aColumn, box->itemText(aIndex));
        } catch (const std::exception &error) {
            ReportException(error);
            // The refused choice is still selected in the box, so the row's own value is put back.
            show();
        }
    });
    show();
    return box;
}

TEditorField DayInYearField(const QString &aLabel, const QString &aColumn)
{
    TEditorField field = Field(TEditorField::fkCustom, aLabel, aColumn);
    // aColumn is captured by value because Create runs after this function has returned.
    field.Create = [aColumn](TdmVados &aDM, TTableDataset &aDataset, QWidget *aParent) {
        return DayInYearBox(aDM, aDataset, aColumn, aParent);
    };
    return field;
}
