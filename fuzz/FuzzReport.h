// How a fuzz target turns a broken property into a finding: libFuzzer keeps the input of
// any run that aborts.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace fuzzentry {

inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}

inline int report(const QString &failure)
{
    if (failure.isEmpty())
        return 0;
    std::fprintf(stderr, "property broken: %s\n", failure.toLocal8Bit().constData());
    std::abort();
}

} // namespace fuzzentry
