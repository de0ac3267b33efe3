// The count of writes behind TestHooks::failWriteAt.
#pragma once

namespace db::detail {

// Called by every write (a changing Execute, a cursor Update or Delete) before it touches the
// file; raises 3043 when it is the write the test hook was armed for.
void noteWrite();

}  // namespace db::detail
