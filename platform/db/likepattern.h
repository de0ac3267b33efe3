// A LIKE pattern in the program's SQL wildcards, matched without regard to letter case:
//   *  any run of characters (also none)     ?  exactly one character
//   #  one digit 0-9                          [abc] [a-z] one of the listed characters
//   [!a-z] one character not listed           [*] [?] [#] the wildcard characters themselves
// A "[" without its "]" stands for itself. The database's like(pattern, text) function uses it,
// so "Name LIKE 'a*'" in a statement matches the way the program's own searches do.
#pragma once

#include "variant/platform_export.h"

#include <QString>
#include <vector>

namespace db {

class CWLPLATFORM_EXPORT LikePattern {
public:
    explicit LikePattern(const QString &pattern);
    bool matches(const QString &text) const;

private:
    enum class Kind { Literal, AnyOne, Digit, Set, AnyRun };
    struct Range {
        char32_t from;
        char32_t to;
    };
    struct Element {
        Kind kind = Kind::Literal;
        char32_t ch = 0;             // Literal
        bool negated = false;        // Set
        std::vector<Range> ranges;   // Set
    };
    bool matchesOne(const Element &element, char32_t ch) const;

    std::vector<Element> m_elements;
};

}  // namespace db
