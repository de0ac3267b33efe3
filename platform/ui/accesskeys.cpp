/*
 * Finds, places and strips the '&' that marks a letter of a caption as its access key. The letters
 * in use travel in a set of lower-case characters: placing a key adds its letter, so the next
 * caption given the same set avoids it. KeyFieldCaptions does this for labels in the order
 * InReadingOrder gives their fields, and notes on each label what it did so that it can run again.
 * CaptionKeepingAccessKey carries the key of a designed caption over to another text where it can.
 */
#include "accesskeys.h"

#include "readingorder.h"

#include <QLabel>
#include <QVariant>
#include <QWidget>

#include <algorithm>

QChar AccessKeyOf(const QString &caption)
{
    // The loop ends one short of the last character, so a lone '&' at the end marks nothing. "Save
    // && &Close" gives 'c'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption.at(i) != QLatin1Char('&'))
            continue;
        if (caption.at(i + 1) == QLatin1Char('&')) {
            ++i;   // "&&": a shown '&'
            continue;
        }
        return caption.at(i + 1).toLower();
    }
    return QChar();
}

QString CaptionWithFreeAccessKey(const QString &name, QSet<QChar> &taken)
{
    const auto usable = [&](qsizetype i) {
        const QChar c = name.at(i);
        return c.isLetterOrNumber() && !taken.contains(c.toLower());
    };
    // With 's' taken, "Save as" becomes "Save &as"; with 'a' taken too, the second pass finds the
    // 'v' and gives "Sa&ve as".
    qsizetype key = -1;
    // A word's first letter reads best as its key; then any other letter.
    for (qsizetype i = 0; i < name.size() && key < 0; ++i) {
        const bool wordStart = i == 0 || !name.at(i - 1).isLetterOrNumber();
        if (wordStart && usable(i))
            key = i;
    }
    for (qsizetype i = 0; i < name.size() && key < 0; ++i) {
        if (usable(i))
            key = i;
    }
    QString caption;
    caption.reserve(name.size() + 4);
    // An '&' of the name itself is doubled so that it is shown and marks no key: "R&D" becomes
    // "&R&&D".
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (i == key)
            caption += QLatin1Char('&');
        caption += name.at(i);
        if (name.at(i) == QLatin1Char('&'))
            caption += QLatin1Char('&');
    }
    if (key >= 0)
        taken.insert(name.at(key).toLower());
    return caption;
}

namespace {

constexpr const char *kRawCaption = "cwlRawCaption";
constexpr const char *kKeyedCaption = "cwlKeyedCaption";

}  // namespace

void KeyFieldCaptions(const std::vector<std::pair<QLabel *, QWidget *>> &captions, QSet<QChar> taken)
{
    std::vector<QWidget *> fields;
    for (const auto &[label, field] : captions)
        fields.push_back(field);
    for (QWidget *field : InReadingOrder(fields)) {
        const auto pair = std::find_if(captions.begin(), captions.end(), [field](const auto &p) { return p.second == field; });
        QLabel *label = pair->first;
        // Visibility is asked relative to the window, so the captions can be keyed before the
        // window is shown.
        if (!label || !label->isVisibleTo(label->window()) || !field->isVisibleTo(field->window()))
            continue;
        // A label that still shows the caption set here last time is keyed from its noted raw
        // text; keying "&Name" itself would give "&&&Name". A text set since then counts as a new
        // raw one.
        const QString raw = label->property(kKeyedCaption).toString() == label->text() && !label->text().isEmpty()
                                ? label->property(kRawCaption).toString()
                                : label->text();
        if (raw.isEmpty())
            continue;
        const QString keyed = CaptionWithFreeAccessKey(raw, taken);
        label->setProperty(kRawCaption, raw);
        label->setProperty(kKeyedCaption, keyed);
        label->setText(keyed);
        // A QLabel's access key works only through a buddy, which receives the focus.
        label->setBuddy(field);
    }
}

QString CaptionKeepingAccessKey(const QString &designed, const QString &text, QSet<QChar> taken)
{
    const QChar key = AccessKeyOf(designed);
    // For "&Close" and the text "Cancel" the key 'c' stays and the result is "&Cancel". The taken
    // letters are not consulted here, only when the text lacks the designed letter.
    if (!key.isNull() && text.contains(key, Qt::CaseInsensitive)) {
        // Every other letter counts as taken: the designed one is the only one free.
        QSet<QChar> others;
        for (const QChar c : text) {
            if (c.toLower() != key)
                others.insert(c.toLower());
        }
        return CaptionWithFreeAccessKey(text, others);
    }
    return CaptionWithFreeAccessKey(text, taken);
}

QString SpokenCaption(QString caption)
{
    // Each "&&" is set aside as a control character while the single marks are removed: "R&&D
    // &Name:" becomes "R&D Name".
    caption.replace(QLatin1String("&&"), QString(QChar(0x1)));
    caption.remove(QLatin1Char('&'));
    caption.replace(QChar(0x1), QLatin1Char('&'));
    caption = caption.trimmed();
    if (caption.endsWith(QLatin1Char(':')))
        caption.chop(1);
    return caption;
}
