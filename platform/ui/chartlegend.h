// ChartLegend: the legend beside a chart, drawn by us rather than by Qt Charts, whose legend
// clips whatever does not fit its one column without a word (35 payees showed 27). The entries
// fill a column from the top and wrap into further columns; when even the widest room that the
// legend may take cannot hold them all, the last place says "and N more", so a reader always
// knows what is missing. Each marker shows its entry's whole look (ChartPalette): a box in the
// bar's or slice's fill, or for a line a stretch of it with its dash. An entry can stand without
// a colour (one the chart does not draw): it gets an empty marker.
#pragma once

#include "chartpalette.h"

#include "variant/platform_export.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRect>
#include <QString>
#include <QWidget>

class QPainter;

class CWLPLATFORM_EXPORT ChartLegend : public QWidget {
    Q_OBJECT
public:
    struct Entry {
        QString text;
        QColor colour;          // invalid: not drawn in the chart, an empty marker
        int fill = 0;           // a bar's or slice's fill (ChartPalette::Look)
        bool line = false;      // a line's entry: its marker is a stretch of the line
        Qt::PenStyle dash = Qt::SolidLine;

        // The entry of a bar or slice, or of a line, of a look.
        static Entry ofArea(const QString &text, const ChartPalette::Look &look);
        static Entry ofLine(const QString &text, const ChartPalette::Look &look);
    };

    // Where the entries go in a legend of a given height: rows per column, columns, how many
    // entries are shown, and how many are summed up in a last "and N more" place (0: none).
    struct Placement {
        int rowsPerColumn = 0;
        int columns = 0;
        int shown = 0;
        int more = 0;
        int columnWidth = 0;    // pixels, marker and gap included
        int width = 0;          // the legend's whole width, its margins included
        bool cut = false;       // the columns are narrower than the widest text: texts elided
    };

    explicit ChartLegend(QWidget *parent = nullptr);

    void setEntries(const QList<Entry> &entries);
    const QList<Entry> &entries() const;

    // The placement of the entries in the legend's font for a height and the widest room the
    // legend may take (a single column is never wider than maxWidth: its texts are elided).
    Placement place(int height, int maxWidth) const;
    // The last placement drawn, and the texts as drawn, the "and N more" place included.
    const Placement &placement() const;
    QStringList shownTexts() const;
    // The rectangle of the i-th shown place (counted from 0), in the legend's coordinates.
    QRect placeRect(int i) const;

    // Lays the legend out for its height and maxWidth and takes the width it needs.
    void fitTo(int height, int maxWidth);
    // Lays the legend out as a band of a given width and height (under a chart): the columns
    // side by side, centred across the band.
    void fitBand(int width, int height);
    // The legend's height that holds rows rows of entries, its margins included.
    int heightForRows(int rows) const;

    // The text of the last place when not every entry fits.
    static QString moreText(int more);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int rowHeight() const;
    int markerSize() const;
    int markerWidth() const;    // a line's stretch is wider than a box, to show its dash
    void paintMarker(QPainter &painter, const Entry &entry, const QRect &box) const;

    QList<Entry> m_entries;
    Placement m_placement;
    int m_top = 0;              // of the first row: a single column is centred, like Qt's legend
    int m_left = 0;             // of the first column: a band centres its columns
};
