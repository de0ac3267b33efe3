/*
 * Turns a text document into RTF bytes and writes them to a file. DocumentToRtf walks the blocks
 * and their fragments, building the body first and collecting font families as they turn up; the
 * header with the font table is put in front only at the end, when the list is complete. The body
 * refers to fonts by their index in that list, so entries may be added but not reordered.
 * WriteRtfFile hands the finished bytes over in one piece.
 */
#include "reports/rtfwriter.h"

#include "shell/writefailure.h"

#include "db/wholefile.h"
#include "ui/reporttextbox.h"
#include "ui/twips.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <cmath>

namespace {

long twipsOf(double pixels)
{
    return std::lround(pixels * Twips::perPixelX());
}

QByteArray escaped(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += static_cast<char>(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u == QChar::LineSeparator || u == '\n') {
            out += "\\line ";
        } else if (u >= 0x20 && u < 0x80) {
            out += static_cast<char>(u);
        } else if (u >= 0x80) {
            // RTF's \u takes a signed 16-bit number; '?' stands in for readers without Unicode.
            out += "\\u" + QByteArray::number(static_cast<qint16>(u)) + '?';
        }
    }
    return out;
}

QString familyOf(const QTextCharFormat &format, const QTextDocument &document)
{
    const QStringList families = format.fontFamilies().toStringList();
    if (!families.isEmpty() && !families.first().isEmpty())
        return families.first();
    return document.defaultFont().family();
}

double pointsOf(const QTextCharFormat &format, const QTextDocument &document)
{
    // Qt returns 0 here when the format sets no point size, hence the fallback to the document's
    // font.
    const double size = format.fontPointSize();
    return size > 0 ? size : document.defaultFont().pointSizeF();
}

}  // namespace

QByteArray DocumentToRtf(const QTextDocument &document)
{
    QStringList fonts;
    const auto fontIndex = [&fonts](const QString &family) {
        qsizetype i = fonts.indexOf(family);
        if (i < 0) {
            fonts << family;
            i = fonts.size() - 1;
        }
        return static_cast<int>(i);
    };
    // Entered first so that the default font gets index 0, the one \deff0 in the header names.
    fontIndex(document.defaultFont().family());

    QByteArray body;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        const long left = twipsOf(format.leftMargin());
        // \pard clears the settings carried over from the previous paragraph. The prefix is kept
        // in a variable because each further line of a grouped block starts with it again.
        QByteArray paragraph = "\\pard\\li" + QByteArray::number(static_cast<qlonglong>(left)) + "\\ri"
                               + QByteArray::number(static_cast<qlonglong>(twipsOf(format.rightMargin())));
        // Qt keeps tab stops from the paragraph's indent; RTF from the page's margin.
        for (const QTextOption::Tab &tab : format.tabPositions())
            paragraph += "\\tx" + QByteArray::number(static_cast<qlonglong>(left + twipsOf(tab.position)));
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        // Justified text and text with no horizontal alignment set both end up as \ql.
        paragraph += align & Qt::AlignHCenter ? "\\qc" : (align & Qt::AlignRight ? "\\qr" : "\\ql");
        paragraph += ' ';
        // The report page keeps a long table's lines several to a paragraph: the file gets one
        // paragraph to a line, as the report wrote them.
        const bool grouped = ReportTextBox::holdsGroupedLines(block);
        body += paragraph;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat chars = fragment.charFormat();
            // \fs counts half points: 10 pt is written as \fs20, and 9.75 pt rounds from 19.5 to
            // \fs20 too. The brace opened here is closed after the text, which keeps the font to
            // this run.
            const QByteArray font = "{\\f" + QByteArray::number(fontIndex(familyOf(chars, document))) + "\\fs"
                                    + QByteArray::number(static_cast<qlonglong>(std::lround(pointsOf(chars, document) * 2)))
                                    + ' ';
            const QString text = fragment.text();
            const QStringList lines = grouped ? text.split(QChar::LineSeparator) : QStringList{text};
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // The first piece continues the paragraph already open; only a separator inside
                // the fragment starts a new one.
                if (i > 0)
                    body += "\\par\n" + paragraph;
                body += font + escaped(lines.at(i)) + '}';
            }
        }
        body += "\\par\n";
    }

    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl";
    for (int i = 0; i < fonts.size(); ++i)
        out += "{\\f" + QByteArray::number(i) + "\\fnil " + escaped(fonts.at(i)) + ";}";
    out += "}\n" + body + "}\n";
    return out;
}

bool WriteRtfFile(const QString &path, const QTextDocument &document, QString *error)
{
    const std::error_code failure = db::WriteWholeFile(path, DocumentToRtf(document));
    if (failure && error)
        *error = FileErrorReason(failure, path);
    return !failure;
}
