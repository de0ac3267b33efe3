# Writes the day the sample file runs up to (today, or the day of SOURCE_DATE_EPOCH for a
# reproducible build) to OUT, and touches OUT only when that day changed: the sample is made
# again at the first build of a new day, and not at every build.
string(TIMESTAMP day "%Y-%m-%d")
set(old "")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL day)
  file(WRITE "${OUT}" "${day}")
endif()
