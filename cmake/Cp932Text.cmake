# Writes a UTF-8 text file as CP932 with CR LF line ends, the form Japanese Windows users'
# text files take. Run as:
#   cmake -DICONV=<iconv> -DINPUT=<UTF-8 file> -DOUTPUT=<CP932 file> -P Cp932Text.cmake
# A character CP932 cannot hold fails the build instead of being dropped.
file(READ "${INPUT}" text)
string(REPLACE "\r\n" "\n" text "${text}")
string(REPLACE "\n" "\r\n" text "${text}")

set(crlfCopy "${OUTPUT}.crlf")
file(WRITE "${crlfCopy}" "${text}")
execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${crlfCopy}"
    OUTPUT_FILE "${OUTPUT}.part"
    RESULT_VARIABLE result
    ERROR_VARIABLE error)
file(REMOVE "${crlfCopy}")
if(NOT result EQUAL 0)
    file(REMOVE "${OUTPUT}.part")
    message(FATAL_ERROR "${INPUT} cannot be written as CP932: ${error}")
endif()
file(RENAME "${OUTPUT}.part" "${OUTPUT}")
