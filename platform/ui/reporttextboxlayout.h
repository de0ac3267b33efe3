// The layout of a report page. A report can run to tens of thousands of lines, and laying every
// one out (shaping its text, working out its tab stops) before the page shows takes seconds. Here
// a paragraph is taken to be as many lines as it has (one more than its line separators), each
// as tall as its fonts, until it is drawn, hit or asked for its rectangle: only then is its text
// laid out, and should it wrap, its true height is kept and the paragraphs below it move down. The page's size is known at once, so the scroll bar is right
// from the start. Each paragraph keeps what the report box sets on it: indents, alignment, tab
// stops and fonts.
//
// Printing does not use this layout: a printed copy of the document is laid out by Qt's own.
#pragma once

#include "variant/platform_export.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QHash>
#include <vector>

class QTextBlock;

class CWLPLATFORM_EXPORT ReportPageLayout : public QAbstractTextDocumentLayout {
public:
    explicit ReportPageLayout(QTextDocument *document);

    void draw(QPainter *painter, const PaintContext &context) override;
    int hitTest(const QPointF &point, Qt::HitTestAccuracy accuracy) const override;
    int pageCount() const override;
    QSizeF documentSize() const override;
    QRectF frameBoundingRect(QTextFrame *frame) const override;
    QRectF blockBoundingRect(const QTextBlock &block) const override;

    // How many paragraphs have had their text laid out.
    int laidOutCount() const;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;

private:
    struct Paragraph {
        double estimate = 0;
        double height = 0;
        bool laidOut = false;
    };
    struct LineMetrics {
        double ascent = 0;
        double descent = 0;
        double leading = 0;
    };

    void estimateAll();
    void relayOut();
    // ownFormatOnly: the paragraph's text is known to be in the font of its paragraph mark.
    double estimate(const QTextBlock &block, bool ownFormatOnly = false) const;
    LineMetrics metricsOf(int formatIndex) const;
    // The block's text laid out (when not yet) and placed at its paragraph's top.
    QTextLayout *laidOut(const QTextBlock &block) const;
    double top(int index) const;
    int indexAt(double y) const;
    double pageWidth() const;

    mutable std::vector<Paragraph> m_paragraphs;
    // The top of each paragraph and, last, the bottom of the page; valid below m_validTops.
    mutable std::vector<double> m_tops;
    mutable std::size_t m_validTops = 1;
    // By format index: a character format's line, a paragraph format's top and bottom margins.
    mutable QHash<int, LineMetrics> m_metrics;
    mutable QHash<int, double> m_verticalMargins;
    mutable double m_widest = 0;
    mutable int m_laidOut = 0;
    QSizeF m_lastSize;
    // What the estimates were made with.
    QFont m_font;
    double m_margin = 0;
    double m_width = 0;
};
