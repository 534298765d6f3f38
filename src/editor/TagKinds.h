// The seven kinds of MUSE tag as the colouring knows them: the order they are painted in,
// their tag words and the keys of their colours.
#pragma once

#include "editor/TagIndex.h"

#include <QString>
#include <array>

class TagKinds {
public:
    static constexpr int kindCount = TagIndex::kindCount;
    // The kinds in the order they are painted; a later kind paints over an earlier one.
    static const std::array<TagKind, kindCount> &paintOrder();
    // The tag word without its quote, such as "*HEAD".
    static QString tagWord(TagKind kind);
    // The key of the kind's colour, such as "HEAD".
    static QString colourKey(TagKind kind);
};
