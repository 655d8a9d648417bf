/*
 * Builds the dialog that turns a CSV table of variations into runs. Browse puts a file path into
 * the edit field; Generate hands that path to a TVariationBatch and either lists the faults it
 * found or has it make the runs in the project chosen on the page. Only a completed generation
 * calls accept(), which ShowRunsFromTable reports to its caller as true.
 */
#include "RunsFromTableForm.h"

#include "Exceptions.h"
#include "TableFileChoice.h"
#include "UserInteraction.h"
#include "VariationBatch.h"
#include "WizardProjectPage.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TfrmRunsFromTable::TfrmRunsFromTable(TdmVados &aDM, TKEMOInterface &aKEMO, QWidget *aParent)
    : QDialog(aParent), FDM(aDM), FKEMO(aKEMO)
{
    setObjectName(QStringLiteral("frmRunsFromTable"));
    setWindowTitle(QStringLiteral("Runs from a table..."));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(
        QStringLiteral("One run per row: a copy of the run in column RUN, or a standard groundwater run of\n"
                       "LOCATION, CROP, SUBSTANCE and APPLICATIONSCHEME; NAME and override columns\n"
                       "(SUBSTANCE.ATTRIBUTE, ATTRIBUTE, ApplicationN.Dosage) are optional."),
        this));

    auto *file = new QHBoxLayout;
    edtTableFile = new QLineEdit(this);
    edtTableFile->setObjectName(QStringLiteral("edtTableFile"));
    btnBrowse = new QPushButton(QStringLiteral("Browse..."), this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    file->addWidget(new QLabel(QStringLiteral("Table (CSV):"), this));
    file->addWidget(edtTableFile, 1);
    file->addWidget(btnBrowse);
    layout->addLayout(file);

    pgProject = new TWizardProjectPage(true, this);
    // Without a project ID no existing project is preselected; the page starts on a new project
    // with the default name.
    pgProject->Fill(FDM, DefaultVariationProjectName);
    layout->addWidget(pgProject);

    layout->addWidget(new QLabel(QStringLiteral("Faults of the table:"), this));
    lstFaults = new QListWidget(this);
    lstFaults->setObjectName(QStringLiteral("lstFaults"));
    layout->addWidget(lstFaults, 1);
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    layout->addWidget(lblStatus);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Cancel, this);
    btnGenerate = buttons->addButton(QStringLiteral("Generate"), QDialogButtonBox::AcceptRole);
    btnGenerate->setObjectName(QStringLiteral("btnGenerate"));
    btnGenerate->setDefault(true);
    layout->addWidget(buttons);
    connect(btnBrowse, &QPushButton::clicked, this, &TfrmRunsFromTable::Browse);
    // Generate has the accept role, but the box's accepted signal is left unconnected, so a click
    // does not close the dialog by itself; it stays open until Generate() calls accept().
    connect(btnGenerate, &QPushButton::clicked, this, &TfrmRunsFromTable::Generate);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(640, 420);
}

void TfrmRunsFromTable::Browse()
{
    ChooseTableFileInto(edtTableFile, QStringLiteral("Table of variations"));
}

void TfrmRunsFromTable::Generate()
{
    // Faults and status of an earlier attempt go first, since the dialog can stay open over
    // several tries.
    lstFaults->clear();
    lblStatus->clear();
    const QString path = edtTableFile->text().trimmed();
    if (path.isEmpty()) {
        lblStatus->setText(QStringLiteral("Choose the table first."));
        return;
    }
    // A new batch for each click, so no faults of a previous table are carried over.
    TVariationBatch batch(FDM, FKEMO);
    try {
        TBusyCursor busy;
        if (!batch.Read(path)) {
            lstFaults->addItems(batch.Faults());
            lblStatus->setText(QStringLiteral("%1 faults; nothing was written.").arg(batch.Faults().size()));
            return;
        }
        // Reached only for a table that Read accepted; FGenerated keeps its 0 when Read finds
        // faults or an error is raised.
        FGenerated = batch.Generate(pgProject->Choice());
    } catch (const ETraxoError &error) {
        // The dialog stays open for another table; the database is as it was.
        lblStatus->setText(error.message());
        return;
    }
    // The busy cursor's scope ended with the try block, before this message waits for the user.
    UserInteraction().Information(
        QStringLiteral("Generated %1 runs in project %2").arg(FGenerated).arg(batch.TargetProjectID()));
    accept();
}

bool ShowRunsFromTable(TdmVados &aDM, TKEMOInterface &aKEMO, QWidget *aParent)
{
    TfrmRunsFromTable form(aDM, aKEMO, aParent);
    return form.exec() == QDialog::Accepted;
}
