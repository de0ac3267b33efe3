// The rule for a record's name, shared by the record operations and every dialog that takes a name.
#include "clsqdf.h"

#include "variant/charactercount.h"

#include <algorithm>

namespace {

// C0 and C1 controls (a tab, a line feed, an escape, ...) and the two Unicode line breaks.
bool isControl(QChar ch)
{
    return ch.category() == QChar::Other_Control || ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator;
}

}  // namespace

std::optional<QString> clsQdf::NameRefusal(const QString &strName, qint32 lngMaxLength, const QString &strWhat)
{
    if (std::any_of(strName.cbegin(), strName.cend(), isControl))
        return QStringLiteral("The %1 cannot contain a tab, a line break or any other control character. "
                              "Please enter another name.")
            .arg(strWhat);
    if (lngMaxLength > 0 && CharacterCount(strName) > lngMaxLength)
        return QStringLiteral("The %1 can have at most %2 characters.").arg(strWhat).arg(lngMaxLength);
    return std::nullopt;
}
