/*
 * Turns a stored text into the wording shown on screen and leaves the stored text itself
 * unchanged. A lookup text is first compared whole with kRewordings; only when no entry matches do
 * the kCorrections run over a copy of it, one misspelt word after another. A chart report's
 * comment is looked up in the built-in reports' table instead and gets no word corrections. Text
 * that matches nothing comes back as it was given, and the comparisons are case-sensitive.
 */
#include "qdfshowntext.h"

#include "qdfbuiltinchartreports.h"

namespace {

// The two words may differ in length ("acccount" has 8 letters, "account" 7), so shownLookupText
// takes its steps from the size of each.
struct Correction {
    QLatin1String stored;
    QLatin1String shown;
};

// The misspelt words of the lookup tables' texts.
const Correction kCorrections[] = {
    {QLatin1String("Divident"), QLatin1String("Dividend")},
    {QLatin1String("Commision"), QLatin1String("Commission")},
    {QLatin1String("correponding"), QLatin1String("corresponding")},
    {QLatin1String("acccount"), QLatin1String("account")},
    {QLatin1String("accouts"), QLatin1String("accounts")},
    {QLatin1String("acount"), QLatin1String("account")},
    {QLatin1String("funiture"), QLatin1String("furniture")},
};

// The stored text must equal the lookup's answer character for character, misspellings included.
// If "accouts" were corrected in a stored entry, the entry would no longer match and the answer
// would only have its single words corrected.
struct Rewording {
    const char *stored;
    const char *shown;
};

// Answers reworded whole: as the lookups give them they are not plain English. First the field and
// column titles (an abbreviation, a credit card's balance called its overdraft), then the account
// types' descriptions.
const Rewording kRewordings[] = {
    {"Cash acct", "Cash account"},
    {"Overdraft", "Balance"},
    {"Opening overdraft", "Opening balance"},
    {"Zip/PC", "ZIP/Postal code"},
    {"Financial institution addr", "Financial institution address"},
    {"Account names", "Account holder"},
    {"It is used to manage your savings account. You should create an individual account "
     "correponding to each of the bank savings acccount.",
     "Use it for a savings account. Create one account for each savings account you have at a bank."},
    {"It is used to manage your checking account. Each checking account that is correponding "
     "to the bank account should be created individually.",
     "Use it for a checking account. Create one account for each checking account you have at a bank."},
    {"It is used to manage other bank accouts except savings and checking accounts.",
     "Use it for bank accounts other than savings and checking accounts."},
    {"It is used to manage your cash. In general you only need but must create one cash "
     "account.",
     "Use it for your cash. You need one cash account, and one is usually enough."},
    {"It is used to manage your credit card account. Each credit card account which is "
     "correponding to the bank account should be created individually. If the credit card "
     "account can not be overdrew or you do not want to track the overdraft situation, please "
     "create a savings account, a checking account or a bank account.",
     "Use it for a credit card account. Create one account for each credit card you have at a bank. If the card "
     "cannot be overdrawn, or you do not want to track its overdraft, create a savings, checking or bank account "
     "instead."},
    {"It is used to manage your common assets such as house, car, funiture etc. In general, "
     "you only need but must create one common assets account.",
     "Use it for your assets, such as a house, a car or furniture. You need one asset account, and one is "
     "usually enough."},
    {"It is used to manage your liabilities such as the money you borrow from others or the "
     "loan you borrow from the bank. In general, you only need but must create one liability "
     "account to manage your personal loan. However you should create an individual liability "
     "account corresponding to each of your loan.",
     "Use it for your liabilities, such as money you borrow from others or a loan from a bank. You need one "
     "liability account for your personal loans; create a separate liability account for each of your other "
     "loans."},
    {"It is used to manage your creditor's rights such as the money you lend to others. In "
     "general you only need but must create a creditor's rights account.",
     "Use it for your creditor's rights, such as money you lend to others. You need one creditor's rights "
     "account, and one is usually enough."},
    {"It is used to manage your investments such as stocks, bonds, etc. In general, you only "
     "need but must create an investment account to manage your common investments. However "
     "you should create an individual investment account corresponding to each of your "
     "security investment account and create an individual investment account corresponding "
     "to each of your bank foreign exchange savings acount.",
     "Use it for your investments, such as stocks and bonds. You need one investment account for your common "
     "investments; create a separate investment account for each securities account and each foreign currency "
     "savings account you have."},
    {"It is used to manage income and expenses that are not included in cash, bank or credit "
     "card accounts.",
     "Use it for income and expenses that belong to no cash, bank or credit card account."},
};

// Positions outside the text, such as -1 before its first character or text.size() after its last,
// count as no word character, so a misspelt word at either end of the text still passes as a whole
// word.
bool isWordCharacter(const QString &text, qsizetype i)
{
    return i >= 0 && i < text.size() && text.at(i).isLetterOrNumber();
}

}  // namespace

QString shownChartReportComment(const QString &strComment)
{
    for (const QdfBuiltInChartReport &kind : QdfBuiltInChartReports()) {
        // An entry without a shownComment has no other wording, so its comment falls through to
        // the return below as stored; without this test it would be shown as an empty text.
        if (kind.shownComment && strComment == QLatin1String(kind.comment))
            return QString::fromLatin1(kind.shownComment);
    }
    return strComment;
}

QString shownLookupText(const QString &strLookupText)
{
    // Whole answers come before single words: a correction made first would change the misspelt
    // words that the stored entries contain, and they would no longer match.
    for (const Rewording &r : kRewordings) {
        if (strLookupText == QLatin1String(r.stored))
            return QString::fromLatin1(r.shown);
    }
    QString text = strLookupText;
    for (const Correction &c : kCorrections) {
        // For "Reinvest Divident" the search finds 9, sees a space at 8 and the end of the text at
        // 17, replaces the word and goes on from 17, where nothing more is found.
        for (qsizetype at = text.indexOf(c.stored); at >= 0; at = text.indexOf(c.stored, at)) {
            // A hit inside a longer word, such as "Dividents", is stepped over. Without the step
            // indexOf would return the same position again and the loop would not end.
            if (isWordCharacter(text, at - 1) || isWordCharacter(text, at + c.stored.size())) {
                at += c.stored.size();
                continue;
            }
            text.replace(at, c.stored.size(), c.shown);
            // The text now holds the new word, so its length, not the old one's, leads to the
            // first character not yet searched.
            at += c.shown.size();
        }
    }
    return text;
}
