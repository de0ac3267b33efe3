// The count of reads behind TestHooks::failReadAt.
#pragma once

namespace db::detail {

// Called by every read (a query opened as a Recordset or ForwardReader, a table cursor opened,
// sought or moved) before it reaches the file; raises 3040 when it is the read the test hook
// was armed for.
void noteRead();

}  // namespace db::detail
