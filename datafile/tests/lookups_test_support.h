// Helpers shared by the lookup tests: collection answers as lists of their items, so that a
// failure shows every value and its type, and texts where a null pointer stands for Empty.
#pragma once

#include "variant/variant.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace lookuptest {

// The items of a collection answer; nullopt for any other answer and for a null collection
// reference, which the lookups give where they have no list.
inline std::optional<std::vector<Variant>> collectionItems(const Variant &answer)
{
    if (!answer.isCollection() || !answer.toCollection())
        return std::nullopt;
    return answer.toCollection()->items();
}

inline std::vector<Variant> longs(std::initializer_list<qint32> values)
{
    std::vector<Variant> items;
    for (qint32 value : values)
        items.push_back(Variant::fromLong(value));
    return items;
}

inline bool isNullCollection(const Variant &answer)
{
    return answer.isCollection() && !answer.toCollection();
}

inline Variant textOrEmpty(const char *text)
{
    return text ? Variant(text) : Variant();
}

// A caller may change the collection it was given without changing what the next call answers.
inline void expectFreshCollectionOnEveryCall(const std::function<Variant()> &lookup)
{
    const Variant first = lookup();
    ASSERT_TRUE(collectionItems(first).has_value()) << first.debugString().toStdString();
    const std::vector<Variant> before = first.toCollection()->items();
    first.toCollection()->Add(Variant::fromLong(-999));
    const Variant second = lookup();
    EXPECT_NE(first.toCollection().get(), second.toCollection().get());
    EXPECT_EQ(collectionItems(second), before);
}

} // namespace lookuptest
