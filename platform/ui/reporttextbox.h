// ReportTextBox: the page that reports are written into, a QTextEdit driven the way the report
// writers write: paragraph and font settings for what is written next, text only ever appended
// at the end, every length in twips.
//
// A paragraph setting (indents, tab stops, alignment) applies at once to the last paragraph,
// where the insertion point is, and every paragraph a written line end starts inherits it; a font
// setting applies to the text written after it. A carriage return with its line feed makes one
// paragraph. Tab stops are page positions, like the indents; Qt measures them from the
// paragraph's left indent, so the box hands Qt each stop less the indent.
//
// The twips values are kept with each paragraph as well, so that dump() gives back exactly what
// the writer set, whatever the screen's dpi: tests compare the dump, not pixels.
//
// A report can run to tens of thousands of lines: the page has its own layout
// (reporttextboxlayout.h), which lays out only the lines that are seen, and keeps no undo. A long
// text is kept in groups of lines, each group one paragraph of the document with line separators
// between its lines, as Qt's document adds and drops paragraphs slowly; every position, the
// text, the dump, copying and printing still see one paragraph to a line.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <QTextBlock>
#include <QTextEdit>
#include <vector>

class CWLPLATFORM_EXPORT ReportTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit ReportTextBox(QWidget *parent = nullptr);

    // Read-only for the user (the program still writes).
    bool Locked() const;
    void SetLocked(bool locked);

    // The whole text, paragraphs ended by CR LF. Setting it replaces the page; "" clears it and
    // puts the paragraph settings back to none (no indents, no tab stops, left).
    QString Text() const;
    void SetText(const QString &text);

    // Paragraph settings of the last paragraph, in twips.
    double SelIndent() const;
    void SetSelIndent(double twips);
    double SelRightIndent() const;
    void SetSelRightIndent(double twips);
    int SelTabCount() const;
    void SetSelTabCount(int count);
    double SelTabs(int index) const;            // index 0 to SelTabCount - 1; outside raises 381
    void SetSelTabs(int index, double twips);
    int SelAlignment() const;                  // 0 left, 1 right, 2 centre
    void SetSelAlignment(int alignment);

    // The font of what is written next: family and point size only.
    QString SelFontName() const;
    void SetSelFontName(const QString &name);
    double SelFontSize() const;
    void SetSelFontSize(double points);

    // Appends text at the end of the page in the current settings.
    void SetSelText(const QString &text);

    // The width of the page's lines in twips (the text wraps there).
    double RightMargin() const;
    void SetRightMargin(double twips);

    // Puts the insertion point at a character position and shows it.
    void SetSelStart(int position);

    // The page as structure, one line per paragraph: alignment, indents and tab stops in twips,
    // then its text with each change of font as {family size} and each tab as <tab>. The first
    // line holds the right margin and the lock.
    QString dump() const;

    // Whether a paragraph of the page's document holds several of the report's lines, each
    // ended by a line separator but the last (a long text is kept so); a reader that wants one
    // paragraph to a line splits it there.
    static bool holdsGroupedLines(const QTextBlock &block);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void applyParagraph();

    double m_indent = 0;
    double m_rightIndent = 0;
    std::vector<double> m_tabs;
    int m_alignment = 0;
    QString m_fontName;
    double m_fontSize = 0;
    double m_rightMargin = 0;
};
