// frmModifyClassification ("Rename Classification"), frmModifyClassificationItem and
// frmModifyClassificationSubItem: the rename dialogs of renamedialog.h for the three levels of a
// classification. The item and sub-item dialogs read the classification they belong to and name
// it in their caption ("Rename " / "Rename Sub-" and its name) and messages. The parent is never
// changed.
//
// Seam names as the classes; inputs ClassificationNumber, ClassificationItemNumber or
// ClassificationSubItemNumber; output Cancel.
#pragma once

#include "payees/renamedialog.h"

class frmModifyClassification : public RenameDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifyClassification(QWidget *parent = nullptr);

    qint32 ClassificationNumber = 0;

protected:
    std::optional<QString> readRecord() override;
    void write(const QString &newName) override;
    std::optional<QString> refusal(long errorNumber, const QString &newName) const override;
    QString emptyNameMessage() const override;
    QString failureMessage() const override;
};

class frmModifyClassificationItem : public RenameDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifyClassificationItem(QWidget *parent = nullptr);

    qint32 ClassificationItemNumber = 0;

protected:
    std::optional<QString> readRecord() override;
    void write(const QString &newName) override;
    std::optional<QString> refusal(long errorNumber, const QString &newName) const override;
    QString emptyNameMessage() const override;
    QString failureMessage() const override;

private:
    QString m_classificationName;
};

class frmModifyClassificationSubItem : public RenameDialog {
    Q_OBJECT
public:
    static const QString kDialogName;
    explicit frmModifyClassificationSubItem(QWidget *parent = nullptr);

    qint32 ClassificationSubItemNumber = 0;

protected:
    std::optional<QString> readRecord() override;
    void write(const QString &newName) override;
    std::optional<QString> refusal(long errorNumber, const QString &newName) const override;
    QString emptyNameMessage() const override;
    QString failureMessage() const override;

private:
    QString m_classificationName;
};
