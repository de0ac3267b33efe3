// The split editor's backup of the lines of the edit in hand, when its Cancel could not put them
// back.
//
// The split editor works on the temporary split lines of the edit (the register's or the
// transaction dialog's) and keeps a backup of the lines it opened with, which Cancel copies back.
// On a full disk that copy is refused; Cancel closes the editor all the same, and the backup then
// stands for the edit's lines until it is put back: every step that works on the lines of the
// edit (attaching them to the saved transaction, following the parent to another account,
// opening the editor again) puts them back first, in the same database transaction, so the
// transaction goes on as it was before the editor opened. The end of the edit, or a step that
// empties or replaces its lines, forgets the backup.
#pragma once

namespace SplitLinesBackup {

// The editor's Cancel could not put the lines back: the backup stands for them.
void holdForEdit();
bool isHeld();
// Puts the backed-up lines back as the edit's lines when the backup stands for them; nothing
// otherwise. The engine's errors pass on. It runs inside the caller's database transaction, so
// the backup stands for the lines until the caller, once committed, forgets it.
void putBack();
// The edit in hand ended, or its lines were put back, emptied or replaced.
void forget();

}  // namespace SplitLinesBackup
