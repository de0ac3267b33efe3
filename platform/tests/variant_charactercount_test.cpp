// The one count of characters: code points, a surrogate without its other half counting once.
#include "variant/charactercount.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

TEST(CharacterCountTest, countsCodePointsAndEachLoneSurrogateOnce)
{
    // Side by side in this order the two halves form U+1F600, the emoji of the table. Alone or
    // reversed they are no pair.
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    struct Case {
        const char *what;
        QString text;
        qsizetype count;
    };
    // The count follows neither UTF-16 units nor what the eye sees. The family is three emoji and
    // two joiners, so 5, although it takes 8 units. In the row of two high halves and a low one,
    // the first high half counts alone and the other two form a pair, which gives 2.
    const Case cases[] = {
        {"empty", QString(), 0},
        {"letters", QStringLiteral("abc"), 3},
        {"a Han character", QString::fromUtf8("\xE9\x9D\xA2"), 1},
        {"an emoji, two units", QString::fromUtf8("\xF0\x9F\x98\x80"), 1},
        {"a letter and its mark", QString::fromUtf8("e\xCC\x81"), 2},
        {"a family joined into one picture",
         QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"), 5},
        {"a lone high half at the end", QStringLiteral("a") + high, 2},
        {"a lone low half at the start", low + QStringLiteral("a"), 2},
        {"a lone low half inside", QStringLiteral("a") + low + QStringLiteral("b"), 3},
        {"two high halves, then a low one", QString(high) + high + low, 2},
        {"a low half before a high one", QString(low) + high, 2},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CharacterCount(c.text), c.count) << c.what;
}

}  // namespace
