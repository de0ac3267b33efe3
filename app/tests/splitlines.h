// Typing in the split editor, as the window tests do it.
#pragma once

#include "transactiondialog/frmsplittransaction.h"

#include "ui/picklist.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A new line in the split editor: the category picked, the amount typed, OK.
inline void addSplitLine(frmSplitTransaction *editor, const QString &category, const QString &amount)
{
    QTest::mouseClick(editor->cmdNew, Qt::LeftButton);
    PickList *list = editor->cboST(0);
    list->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    list->setListIndex(list->findExact(category));
    editor->txtST(1)->setFocus();
    QTest::keyClicks(editor->txtST(1), amount);
    QTest::mouseClick(editor->cmdEditOK, Qt::LeftButton);
}
