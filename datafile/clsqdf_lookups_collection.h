// The collections that lookups answer with: new on every call, owned by the caller, holding
// Long values in display order.
#pragma once

#include "variant/variant.h"

#include <initializer_list>
#include <memory>

inline Variant newLongCollection(std::initializer_list<qint32> values)
{
    auto collection = std::make_shared<Collection>();
    for (qint32 value : values)
        collection->Add(Variant::fromLong(value));
    return Variant(collection);
}
