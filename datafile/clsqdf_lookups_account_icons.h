// The account-type icons: two lists (16 and 24 pixels) of ten pictures keyed "Savings",
// "Checking", ... in the order of the account types, painted on first use and shared by every
// clsQdf object of the process. Internal to the engine; callers get them from
// GetAccountTypeInfo.
#pragma once

#include "keyedimagelist.h"

#include <memory>

std::shared_ptr<const KeyedImageList> accountTypeSmallIcons();
std::shared_ptr<const KeyedImageList> accountTypeLargeIcons();
