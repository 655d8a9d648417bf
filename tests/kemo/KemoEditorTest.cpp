// The library's own editing window, shown offscreen and driven through its
// widgets from a timer while OpenUI waits for it to close.
#include "KemoFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace
{

// Each test starts with two complete, unlocked substances, P and M, and no relation between them.
// Tests change them through the window's widgets and then read the result back through the
// binding.
class KemoEditorTest : public KemoFixture
{
protected:
    void SetUp() override
    {
        // The base class stores the paths that CreateKEMO reads, and the import needs the created
        // singleton, so these three steps keep their order.
        KemoFixture::SetUp();
        CreateKEMO();
        ImportSubstanceLines(CompleteSubstanceLines({QStringLiteral("P"), QStringLiteral("M")}));
    }
    TKEMOInterface &Kemo() { return TKEMOInterface::GetSingleton(); }
    // Reads the stored value through the binding, not from a widget, so it shows what was really
    // saved.
    QString Value(const QString &aCode, const QString &aName)
    {
        TKEMOAttributeList info;
        Kemo().GetSubstanceInfoListByGUID(GuidOf(aCode), false, info);
        return info.Value(aName);
    }

    // Runs aDrive on the editor once it is shown, then OpenUI; fails when the editor never appeared.
    void WithEditor(const QString &aGuid, const std::function<void(QDialog &)> &aDrive)
    {
        bool shown = false;
        // OpenUI does not return until the window closes, so the timer is set first and fires in
        // the event loop running meanwhile. The captured locals stay alive because this method is
        // itself waiting in OpenUI.
        QTimer::singleShot(0, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets())
                if (widget->objectName() == QLatin1String("frmKemoEditor") && widget->isVisible()) {
                    // Set before aDrive runs, so a callback that returns early is not also
                    // reported as a window that never appeared.
                    shown = true;
                    auto &dialog = static_cast<QDialog &>(*widget);
                    aDrive(dialog);
                    if (dialog.isVisible()) // a failed step must not leave the test waiting
                        dialog.done(QDialog::Rejected);
                    return;
                }
        });
        Kemo().OpenUI(aGuid, false);
        EXPECT_TRUE(shown) << "the editor was not shown";
    }
};

// ADD_FAILURE does not leave the function: a missing widget is recorded and comes back as null,
// and a caller can then return early, as the first editor test does.
template <typename T> T *Child(QWidget &aParent, const char *aName)
{
    T *child = aParent.findChild<T *>(QLatin1String(aName));
    if (child == nullptr)
        ADD_FAILURE() << "no widget " << aName;
    return child;
}

// Selecting first makes the typed keys replace the old text: "30" becomes "45.5" instead of having
// the new digits added to it. Key events also reach the edit the way a user's typing does.
void TypeInto(QLineEdit *aEdit, const QString &aText)
{
    aEdit->selectAll();
    QTest::keyClicks(aEdit, aText.isEmpty() ? QString() : aText);
    // Typing an empty text sends no keys, so the selection is removed with Delete instead.
    if (aText.isEmpty())
        QTest::keyClick(aEdit, Qt::Key_Delete);
}

} // namespace

// One session covers a refused save followed by a successful one, so it also shows that a refusal
// leaves the window open and usable.
TEST_F(KemoEditorTest, EditsValuesAndMetabolitesOfASubstance)
{
    // Taken before the editor opens; the last check needs the checksum of the untouched substance.
    const QString before = Kemo().GetSubstanceChecksumByGUID(GuidOf(QStringLiteral("P")));
    QString rejection;
    WithEditor(GuidOf(QStringLiteral("P")), [&](QDialog &dialog) {
        auto *dt50 = Child<QLineEdit>(dialog, "edtDT50Ref");
        auto *save = Child<QPushButton>(dialog, "btnSave");
        if (!dt50 || !save)
            return;
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtCode")->text(), QStringLiteral("P"))
            << "opens on the given substance";
        EXPECT_EQ(dt50->text(), QStringLiteral("30"));

        TypeInto(dt50, QStringLiteral("-5"));
        save->click();
        // Copied at once, since the later steps may change the status text, and checked after the
        // window has closed.
        rejection = Child<QLabel>(dialog, "lblStatus")->text();

        TypeInto(dt50, QStringLiteral("45.5"));
        Child<QPushButton>(dialog, "btnAddMetabolite")->click();
        auto *table = Child<QTableWidget>(dialog, "tblMetabolites");
        // P starts without metabolites, so the added row is row 0. Its first column holds a combo
        // box as a cell widget, while column 2 is a plain item whose 0.3 comes back below as
        // FRAPRTDAU.
        auto *metabolite = qobject_cast<QComboBox *>(table->cellWidget(0, 0));
        metabolite->setCurrentIndex(metabolite->findText(QStringLiteral("M")));
        table->item(0, 2)->setText(QStringLiteral("0.3"));
        save->click();
        Child<QPushButton>(dialog, "btnClose")->click();
    });
    EXPECT_TRUE(rejection.contains(QStringLiteral("DT50Ref must be above 0"))) << rejection.toStdString();
    EXPECT_EQ(Value(QStringLiteral("P"), QStringLiteral("DT50Ref")), QStringLiteral("45.5"));
    TKEMOAttributeList formation;
    Kemo().GetMetaboliteInfoListByGUID(GuidOf(QStringLiteral("P")), GuidOf(QStringLiteral("M")), 1, true,
                                       formation);
    EXPECT_EQ(formation.Value(QStringLiteral("FRAPRTDAU")), QStringLiteral("0.3"));
    EXPECT_NE(Kemo().GetSubstanceChecksumByGUID(GuidOf(QStringLiteral("P"))), before);
}

TEST_F(KemoEditorTest, ClosingWithUnsavedChangesOffersToSaveThem)
{
    WithEditor(GuidOf(QStringLiteral("M")), [&](QDialog &dialog) {
        TypeInto(Child<QLineEdit>(dialog, "edtName"), QStringLiteral("Renamed metabolite"));
        // The click on btnClose does not return while the question is open, so the answer has to
        // be queued before it. The timer then fires inside the message box's own event loop.
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "no question about the unsaved changes";
                return;
            }
            EXPECT_TRUE(box->text().contains(QStringLiteral("Save the changes")))
                << box->text().toStdString();
            box->button(QMessageBox::Save)->click();
        });
        Child<QPushButton>(dialog, "btnClose")->click();
        EXPECT_FALSE(dialog.isVisible());
    });
    // btnSave was never clicked, so the new name can only have been stored by answering Save.
    EXPECT_EQ(Value(QStringLiteral("M"), QStringLiteral("Name")), QStringLiteral("Renamed metabolite"));
}

TEST_F(KemoEditorTest, LockedSubstanceIsReadOnlyAndCanBeCopiedOrCreatedNew)
{
    // The first flag locks the imported substance, the second is the ensure flag. P and M from
    // SetUp stay unlocked.
    ImportSubstanceLines(CompleteSubstanceLines({QStringLiteral("STD")}), true, true);
    WithEditor(GuidOf(QStringLiteral("STD")), [&](QDialog &dialog) {
        EXPECT_TRUE(Child<QLineEdit>(dialog, "edtDT50Ref")->isReadOnly());
        EXPECT_FALSE(Child<QPushButton>(dialog, "btnDelete")->isEnabled());

        Child<QPushButton>(dialog, "btnCopy")->click();
        // The copy gets a code of its own, STD_1, and is editable at once although its source is
        // locked.
        EXPECT_EQ(Child<QLineEdit>(dialog, "edtCode")->text(), QStringLiteral("STD_1"));
        EXPECT_FALSE(Child<QLineEdit>(dialog, "edtDT50Ref")->isReadOnly());
        // Saved before btnNew, so that no unsaved copy is pending when the new substance is
        // started.
        Child<QPushButton>(dialog, "btnSave")->click();

        Child<QPushButton>(dialog, "btnNew")->click();
        TypeInto(Child<QLineEdit>(dialog, "edtCode"), QStringLiteral("FRESH"));
        TypeInto(Child<QLineEdit>(dialog, "edtName"), QStringLiteral("Fresh substance"));
        TypeInto(Child<QLineEdit>(dialog, "edtMolMass"), QStringLiteral("150"));
        Child<QPushButton>(dialog, "btnSave")->click();
        Child<QPushButton>(dialog, "btnClose")->click();
    });
    // The copy takes over values such as the DT50Ref of 30, but not the lock.
    EXPECT_EQ(Value(QStringLiteral("STD_1"), QStringLiteral("Locked")), QStringLiteral("No"));
    EXPECT_EQ(Value(QStringLiteral("STD_1"), QStringLiteral("DT50Ref")), QStringLiteral("30"));
    EXPECT_EQ(Value(QStringLiteral("FRESH"), QStringLiteral("MolMass")), QStringLiteral("150"));
    // Only code, name and molar mass were entered, so the substance is stored but marked as
    // incomplete.
    EXPECT_EQ(Value(QStringLiteral("FRESH"), QStringLiteral("Incomplete")), QStringLiteral("Yes"));
}

TEST_F(KemoEditorTest, DeleteAsksFirstAndTakesTheRelationsAlong)
{
    ImportRelationLines({QStringLiteral("P,M,1,0.5")});
    // The parent's identifier is kept because the relation is looked up from P's side after M is
    // gone.
    const QString parent = GuidOf(QStringLiteral("P"));
    QString question;
    WithEditor(GuidOf(QStringLiteral("M")), [&](QDialog &dialog) {
        // Queued before the click on btnDelete, which waits for the answer. The question is copied
        // out because the box is gone by the time it is checked.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (box == nullptr) {
                ADD_FAILURE() << "deleted without asking";
                return;
            }
            question = box->text();
            box->button(QMessageBox::Yes)->click();
        });
        Child<QPushButton>(dialog, "btnDelete")->click();
        Child<QPushButton>(dialog, "btnClose")->click();
    });
    EXPECT_TRUE(question.startsWith(QStringLiteral("Delete substance M"))) << question.toStdString();
    // Asked of the binding directly: GuidOf would report a failure for the empty result that is
    // expected here.
    EXPECT_EQ(Kemo().GetGUIDBySubstanceCode(QStringLiteral("M")), QString());
    QStringList scheme;
    Kemo().GetMetabolitesList(parent, 1, scheme);
    EXPECT_TRUE(scheme.isEmpty());
}
