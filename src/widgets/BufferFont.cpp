// The default buffer font through fontconfig: see the header.
#include "widgets/BufferFont.h"

#include <QFontDatabase>

#include <fontconfig/fontconfig.h>

namespace widgets {
namespace {

// The family fontconfig matches for the pattern, if the match really holds Japanese and is
// monospaced (a bare fallback match may be neither).
QString matchedFamily(const char *patternText)
{
    QString family;
    FcPattern *pattern = FcNameParse(reinterpret_cast<const FcChar8 *>(patternText));
    if (!pattern)
        return family;
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern *match = FcFontMatch(nullptr, pattern, &result);
    if (match) {
        FcChar8 *name = nullptr;
        int spacing = FC_PROPORTIONAL;
        FcLangSet *languages = nullptr;
        const bool named = FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch;
        const bool fixed = FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch
                           && spacing >= FC_DUAL;
        const bool japanese = FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch
                              && FcLangSetHasLang(languages, reinterpret_cast<const FcChar8 *>("ja")) != FcLangDifferentLang;
        if (named && fixed && japanese)
            family = QString::fromUtf8(reinterpret_cast<const char *>(name));
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return family;
}

} // namespace

QFont japaneseMonospaceFont()
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    const QString family = matchedFamily("monospace:lang=ja");
    if (!family.isEmpty())
        font.setFamily(family);
    return font;
}

} // namespace widgets
