// libFuzzer target: CP932 decoding and encoding.
#include "FuzzEntries.h"
#include "FuzzReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzentry::report(fuzzentry::cp932(fuzzentry::inputBytes(data, size)));
}
