// Tag kinds: see the header.
#include "editor/TagKinds.h"

// Holds the painting order and the strings of each tag kind; the tag word is built from the colour
// key, which comes from TagIndex, so both share one spelling.
const std::array<TagKind, TagKinds::kindCount> &TagKinds::paintOrder()
{
    static const std::array<TagKind, kindCount> order = {TagKind::Head, TagKind::Text, TagKind::Stop,
                                                         TagKind::Mark, TagKind::Wave, TagKind::Drum,
                                                         TagKind::Fing};
    return order;
}

QString TagKinds::tagWord(TagKind kind)
{
    return QLatin1Char('*') + colourKey(kind);
}

QString TagKinds::colourKey(TagKind kind)
{
    return TagIndex::letters(kind);
}
