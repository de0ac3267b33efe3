// The sample data file. The program ships it beside the executable, read-only like the help;
// File > Open the Sample File opens the user's own copy in the program folder (SampleFilePath),
// made from the shipped file the first time and again whenever a newer one has been shipped, so
// that trying things in the sample never touches the shipped file and works where that file
// cannot be written.
#pragma once

#include <QString>

// The sample as the program ships it: Sample.cwl beside the executable.
QString ShippedSampleFilePath();

// Copies shipped to copy when copy is missing or older than shipped; the copy can be written
// whatever the shipped file's permissions. True when copy is there afterwards; a failed copy
// leaves no half file behind.
bool RefreshSampleCopy(const QString &shipped, const QString &copy);
