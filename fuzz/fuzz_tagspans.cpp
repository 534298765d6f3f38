// libFuzzer target: the colouring span search.
#include "FuzzEntries.h"
#include "FuzzReport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return fuzzentry::report(fuzzentry::tagSpans(fuzzentry::inputBytes(data, size)));
}
