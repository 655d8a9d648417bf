// The grid adapter stays in step with its dataset through every change, and
// Qt's own model checker finds nothing wrong on the way.

#include "ModelFixture.h"

#include "DatasetTableModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

using DatasetTableModelTest = ModelTest;

TEST_F(DatasetTableModelTest, FollowsTheDatasetAndPassesTheModelTester)
{
    AddProjectWithRuns(2, 1, 3);
    TTableDataset &runs = T("RUNS");
    TDatasetTableModel model(runs);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy currentRows(&model, &TDatasetTableModel::currentRowChanged);

    OpenRunsOf(2);
    ASSERT_EQ(model.rowCount(), 3);
    ASSERT_EQ(model.columnCount(), runs.FieldNames().size());
    const int nameColumn = runs.FieldNames().indexOf("NAME");
    const int idColumn = runs.FieldNames().indexOf("RUNID");
    EXPECT_EQ(model.headerData(nameColumn, Qt::Horizontal).toString(), "NAME");
    EXPECT_EQ(model.data(model.index(1, idColumn)).toString(), "2");
    EXPECT_TRUE(model.data(model.index(0, 0), TDatasetTableModel::IsCurrentRole).toBool());

    runs.Next();
    EXPECT_TRUE(model.data(model.index(1, 0), TDatasetTableModel::IsCurrentRole).toBool());
    EXPECT_EQ(currentRows.last().at(0).toInt(), 1);

    // Editing a cell goes through the dataset and its rules: the post asks.
    ASSERT_TRUE(model.setData(model.index(2, nameColumn), "renamed"));
    EXPECT_EQ(runs.RecNo(), 2);
    EXPECT_EQ(runs.State(), TDatasetState::dsEdit);
    EXPECT_EQ(model.data(model.index(2, nameColumn)).toString(), "renamed");
    FUI.QueueAnswer(mbYes);
    runs.Post();
    EXPECT_EQ(Scalar("SELECT NAME FROM RUNS WHERE RUNID = 3").toString(), "renamed");

    // Inserting shows the new row at once; cancelling removes it again.
    runs.Append();
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(3, idColumn)).toInt(), 4); // the new identifier
    runs.Cancel();
    EXPECT_EQ(model.rowCount(), 3);

    FUI.QueueAnswer(mbYes);
    runs.First();
    runs.Delete();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(Count("RUNS WHERE PROJECTID = 2"), 2);

    // A refused edit returns false with the rule's message kept for the grid.
    EXPECT_FALSE(model.setData(model.index(0, idColumn), "not a number"));
    EXPECT_EQ(model.LastError(),
              "'not a number' is not a valid integer value for field 'RUNID'; type a whole number.");
    runs.Cancel();

    model.SetColumns({"RUNID", "NAME"}, {"Run", "Name"});
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Name");

    T("PROJECTS").Close();
    EXPECT_EQ(model.rowCount(), 0);
    runs.Close();
    EXPECT_EQ(model.rowCount(), 0);
}
