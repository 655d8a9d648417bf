/*
 * Builds two panels of the same make, one per soil domain, each with a grid, a navigator and bound
 * fields on one dataset. The panels differ only in title and table. Closing goes through done,
 * which posts both datasets first and keeps the dialog open if a post is refused.
 */
#include "InitialConditionsForm.h"

#include "ControlsAccess.h"
#include "DataModule.h"
#include "DatasetGrid.h"
#include "DatasetNavigator.h"
#include "DialogButtons.h"
#include "MainWindowState.h"
#include "PagePosting.h"
#include "ViewFields.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmInitial::TfrmInitial(TdmVados &aDM, QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FEquilibrium(aDM.Table(QStringLiteral("CNTSYSEQL"))),
      FNonEquilibrium(aDM.Table(QStringLiteral("CNTSYSNEQ")))
{
    setObjectName(QStringLiteral("frmInitial"));
    setWindowTitle(QStringLiteral("%1 - Initial Conditions for Parent Pesticide").arg(ApplicationTitle));
    setProperty("helpContext", 305);
    resize(640, 420);
    auto *domains = new QHBoxLayout;
    domains->addWidget(BuildDomain(QStringLiteral(" Equilibrium domain "), FEquilibrium));
    domains->addWidget(BuildDomain(QStringLiteral(" Non-equilibrium domain "), FNonEquilibrium));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(domains, 1);
    layout->addWidget(OKHelpButtons(*this));
}

QWidget *TfrmInitial::BuildDomain(const QString &aTitle, TTableDataset &aDomain)
{
    FDM.OpenOrRefresh(aDomain);
    // For the table CNTSYSEQL this gives the columns Z and CNTSYSEQL and the widgets grpCNTSYSEQL,
    // grdCNTSYSEQL and navCNTSYSEQL. A table whose content column has another name would not fit
    // here.
    const QString content = aDomain.TableName(); // the content column is named as its table
    auto *group = new QGroupBox(aTitle, this);
    group->setObjectName(QStringLiteral("grp") + content);
    auto *grid =
        new TDatasetGrid(aDomain, {QStringLiteral("Z"), content},
                         {QStringLiteral("Depth (m)"), QStringLiteral("Content (mg kg-1)")}, {}, group);
    grid->setObjectName(QStringLiteral("grd") + content);
    auto *navigator = new TDatasetNavigator(FDM, aDomain, QStringLiteral("nav") + content, group);

    QFormLayout *form = BoundFieldsForm(FDM, aDomain,
                                        {TextField(QStringLiteral("Depth (m):"), QStringLiteral("Z")),
                                         TextField(QStringLiteral("Content (mg kg-1):"), content)},
                                        group);
    // Collected after the form is built, when the fields exist as children of the group.
    const QList<QLineEdit *> edits = group->findChildren<QLineEdit *>();
    navigator->SetFocusTargets(group->findChild<QLineEdit *>(QStringLiteral("dbedtZ")), grid);

    // The fields take input while the run has rows here or one is being inserted.
    auto updateAccess = [&aDomain, navigator, edits]() {
        const bool rows = !aDomain.IsEmpty() || aDomain.IsEditing();
        for (QLineEdit *edit : edits)
            SetControlAccess(edit, rows ? TControlAccess::caEditable : TControlAccess::caReadOnly);
        navigator->UpdateButtons();
    };
    // The group is the context object: the dataset belongs to the data module and outlives the
    // dialog, so the connections must end with the group, whose navigator and edits the lambda
    // uses.
    connect(&aDomain, &TTableDataset::stateChanged, group, updateAccess);
    connect(&aDomain, &TTableDataset::currentChanged, group, updateAccess);
    connect(&aDomain, &TTableDataset::resetDone, group, updateAccess);
    // The connections report later changes only, so the first state is set here.
    updateAccess();

    auto *layout = new QVBoxLayout(group);
    layout->addWidget(grid, 1);
    layout->addWidget(navigator);
    layout->addLayout(form);
    return group;
}

void TfrmInitial::done(int aResult)
{
    // Escape and the title bar's close button arrive here as well, so they also post.
    if (PostPendingEdits(FDM, {&FEquilibrium, &FNonEquilibrium}))
        QDialog::done(aResult);
}
