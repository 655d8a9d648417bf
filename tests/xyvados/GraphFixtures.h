#pragma once
// A folder with the sample output files, and the messages of a graph as text.

#include "GraphData.h"
#include "OutputFileSamples.h"

#include "TempDir.h"

#include <gtest/gtest.h>

// Every message formatted, one per line.
QString MessageTexts(const QList<TGraphMessage> &aMessages);

// A folder holding 7.out and 7.sum; Read parses a job text named "t.job" and reads its data there.
class GraphFilesTest : public ::testing::Test
{
protected:
    void SetUp() override;
    TGraphData Read(const QString &aText);
    TTempDir FDir;
};
