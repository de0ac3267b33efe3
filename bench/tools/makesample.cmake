# Makes the sample file OUT with GENBOOK, up to the day written in DAYFILE. Made under another
# name and renamed, so that an interrupted build never leaves half a sample.
file(READ "${DAYFILE}" day)
string(STRIP "${day}" day)
file(REMOVE "${OUT}.partial")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env QT_QPA_PLATFORM=offscreen "${GENBOOK}" --sample "${day}" "${OUT}.partial"
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE "${OUT}.partial")
  message(FATAL_ERROR "Making the sample file failed: ${result}")
endif()
file(RENAME "${OUT}.partial" "${OUT}")
