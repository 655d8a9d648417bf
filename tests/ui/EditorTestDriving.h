#pragma once
// Driving the editor windows in tests as a user does: children found by
// name, enabled buttons clicked, texts typed over; an editor opened on a
// record.

#include "ScenarioEditor.h"
#include "TableDataset.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

template <typename T> T *Child(QWidget &aParent, const QString &aName)
{
    auto *child = aParent.findChild<T *>(aName);
    EXPECT_NE(child, nullptr) << aName.toStdString();
    return child;
}

inline void ClickEnabled(QWidget &aWindow, const QString &aButton)
{
    auto *button = Child<QPushButton>(aWindow, aButton);
    ASSERT_TRUE(button->isEnabled()) << aButton.toStdString();
    button->click();
}

// Replaces the edit's text (a new row's default, say) as a user does.
inline void TypeOver(QWidget &aWindow, const QString &aEdit, const QString &aText)
{
    auto *edit = Child<QLineEdit>(aWindow, aEdit);
    edit->selectAll();
    QTest::keyClicks(edit, aText);
}

// The editor, shown, on the master record whose first field holds aCode.
inline std::unique_ptr<TfrmScenarioEditor>
OpenEditorOn(TdmVados &aDM, TScenarioEditorDescription aDescription, const QString &aCode)
{
    const QString codeColumn = aDescription.Fields.first().Column;
    auto editor = std::make_unique<TfrmScenarioEditor>(aDM, std::move(aDescription));
    editor->show();
    EXPECT_TRUE(editor->Master().Locate(codeColumn, aCode)) << aCode.toStdString();
    return editor;
}
