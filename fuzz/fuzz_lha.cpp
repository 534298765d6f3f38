// libFuzzer target: LHA unpacking into a folder.
#include "FuzzEntries.h"
#include "FuzzReport.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QTemporaryDir folder;
    return fuzzentry::report(fuzzentry::lhaArchive(fuzzentry::inputBytes(data, size), folder.path()));
}
