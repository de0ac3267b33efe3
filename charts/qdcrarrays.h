// The arrays that the report builders fill and the chart and report writers read: indexes start
// at 1, as every caller counts entries. A read or write outside the bounds raises error 9, which
// is also what a builder that produced no entry at all ends with.
#pragma once

#include "variant/cwlerror.h"

#include <QString>
#include <vector>

template <class T>
class QdcrArray1 {
public:
    QdcrArray1() = default;
    explicit QdcrArray1(int count) : m_items(count > 0 ? count : 0) {}

    int upperBound() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    T &operator()(int index) { return m_items.at(checked(index)); }
    const T &operator()(int index) const { return m_items.at(checked(index)); }

    // A new array of count entries, former contents dropped.
    void redim(int count) { m_items.assign(count > 0 ? count : 0, T()); }
    // Grows or shrinks to count entries, keeping the entries that remain.
    void redimPreserve(int count) { m_items.resize(count > 0 ? count : 0); }
    void clear() { m_items.clear(); }

    const std::vector<T> &items() const { return m_items; }

private:
    std::size_t checked(int index) const
    {
        if (index < 1 || index > upperBound())
            throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return static_cast<std::size_t>(index - 1);
    }

    std::vector<T> m_items;
};

// A table of rows and columns; resizing with redimPreserve changes the number of columns only,
// so a data row keeps its entries as it grows.
template <class T>
class QdcrArray2 {
public:
    QdcrArray2() = default;
    QdcrArray2(int rows, int columns) { redim(rows, columns); }

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    bool isEmpty() const { return m_rows == 0 || m_columns == 0; }

    T &operator()(int row, int column) { return m_cells.at(checked(row, column)); }
    const T &operator()(int row, int column) const { return m_cells.at(checked(row, column)); }

    void redim(int rows, int columns)
    {
        m_rows = rows > 0 ? rows : 0;
        m_columns = columns > 0 ? columns : 0;
        m_cells.assign(static_cast<std::size_t>(m_rows) * m_columns, T());
    }

    void redimPreserve(int columns)
    {
        QdcrArray2 grown(m_rows, columns);
        for (int r = 1; r <= m_rows; ++r)
            for (int c = 1; c <= m_columns && c <= grown.m_columns; ++c)
                grown(r, c) = (*this)(r, c);
        *this = std::move(grown);
    }

    void clear() { redim(0, 0); }

private:
    std::size_t checked(int row, int column) const
    {
        if (row < 1 || row > m_rows || column < 1 || column > m_columns)
            throw CwlError(VbErr::SubscriptOutOfRange, QStringLiteral("Subscript out of range"));
        return static_cast<std::size_t>(row - 1) * m_columns + (column - 1);
    }

    int m_rows = 0;
    int m_columns = 0;
    std::vector<T> m_cells;
};

// dblValues and strLabels of the row builders: entry i is (values(1, i), labels(i)).
using QdcrValues = QdcrArray2<double>;
using QdcrTexts = QdcrArray2<QString>;
using QdcrLabels = QdcrArray1<QString>;

// What a report entry stands for. Headings and blank lines keep the values their readers have
// always seen (-1, or 0 for the payee spacer), but are recognised by their kind, so that a
// negative figure is never taken for a heading.
enum class QdcrEntryKind {
    Figure,   // an amount with its label
    Heading,  // a section title: the label alone
    Blank,    // an empty line
};
using QdcrKinds = QdcrArray1<QdcrEntryKind>;
