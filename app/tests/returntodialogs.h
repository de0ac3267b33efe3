// The real New Category and New Subcategory dialogs behind the dialog seam for one scope, and a
// person at the keyboard who answers every modal dialog with Return (its default button) once it
// is the active window. The dialogs show, take the activation and give it back as on a display,
// with the focus moves that this causes in the window they were shown over.
#pragma once

#include "payees/frmnewcategory.h"
#include "payees/frmnewsubcategory.h"

#include "ui/modaldialogs.h"

#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>

class RealNewCategoryDialogs {
public:
    RealNewCategoryDialogs()
        : m_category(frmNewCategory::kDialogName,
                     [](const QVariantMap &in, QWidget *owner) {
                         frmNewCategory d(owner);
                         d.DefaultCategoryType = in.value(QStringLiteral("DefaultCategoryType")).toInt();
                         d.DefaultName = in.value(QStringLiteral("DefaultName")).toString();
                         d.exec();
                         return QVariantMap{{QStringLiteral("Cancel"), d.Cancel},
                                            {QStringLiteral("CategoryNumber"), d.CategoryNumber}};
                     }),
          m_subCategory(frmNewSubCategory::kDialogName, [](const QVariantMap &in, QWidget *owner) {
              frmNewSubCategory d(owner);
              d.DefaultCategoryNumber = in.value(QStringLiteral("DefaultCategoryNumber")).toInt();
              d.HasDefaultCategoryNumber = in.value(QStringLiteral("HasDefaultCategoryNumber")).toBool();
              d.DefaultName = in.value(QStringLiteral("DefaultName")).toString();
              d.exec();
              return QVariantMap{{QStringLiteral("Cancel"), d.Cancel},
                                 {QStringLiteral("CategoryNumber"), d.CategoryNumber},
                                 {QStringLiteral("SubCategoryNumber"), d.SubCategoryNumber}};
          })
    {
    }

private:
    ScopedDialog m_category;
    ScopedDialog m_subCategory;
};

class ReturnToDialogs {
public:
    ReturnToDialogs()
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { poll(); });
        m_poll.start();
    }

    QStringList shown;  // the dialogs answered, by object name, in order

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_answered || !modal->isVisible() || !modal->isActiveWindow())
            return;
        m_answered = modal;
        shown << modal->objectName();
        QTest::keyClick(modal->focusWidget() ? modal->focusWidget() : modal, Qt::Key_Return);
    }

    QTimer m_poll;
    QPointer<QWidget> m_answered;
};
