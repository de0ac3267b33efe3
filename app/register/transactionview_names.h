// The names that the transaction and classification view accessors look up, read once for a
// whole register fill instead of one seek per row and field.
//
// While a TransactionNamesScope lives, the accessors find payee, account, investment, category,
// sub-category and classification names, the reserved Transfer category and the classification
// schemes in its tables, and leave the shared cursors where they are. A number the tables do not
// hold goes the usual way (a seek on the shared cursor), so a dangling reference still raises as
// it does without the scope. The tables are a snapshot: a scope must not outlive a write.
#pragma once

#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace TransactionView {

class Names {
public:
    struct Category {
        qint32 attr = 0;
        qint32 type = 0;
        QString name;
    };
    // A row that belongs to a parent row: sub-category under its category, classification item
    // under its scheme, sub-item under its item.
    struct Child {
        qint32 parent = 0;
        QString name;
    };

    // Reads the tables from gdbQdf; a database error passes to the caller.
    Names();

    QHash<qint32, QString> payees;
    QHash<qint32, QString> accounts;
    QHash<qint32, QString> investments;
    QHash<qint32, Category> categories;
    QHash<qint32, Child> subCategories;
    QHash<qint32, Child> classificationItems;
    QHash<qint32, Child> classificationSubItems;
    // ClassificationNumber in ascending order.
    std::vector<qint32> schemes;
    std::optional<qint32> reservedTransfer;

    // The names of the innermost living scope, or none.
    static const Names *active();

private:
    friend class NamesScope;
    const Names *m_outer = nullptr;
};

// Makes a freshly read Names the accessors' lookup tables for its lifetime.
class NamesScope {
public:
    NamesScope();
    // Names read earlier, kept by their owner since (a snapshot, as above), in force again.
    explicit NamesScope(const Names &kept);
    ~NamesScope();
    NamesScope(const NamesScope &) = delete;
    NamesScope &operator=(const NamesScope &) = delete;

private:
    Names m_names;
};

// A name of the table, or none when the number is not there.
inline const QString *FindName(const QHash<qint32, QString> &table, qint32 number)
{
    const auto it = table.constFind(number);
    return it == table.constEnd() ? nullptr : &*it;
}

}  // namespace TransactionView
