#include "OwnFaces.h"

#include <fontconfig/fontconfig.h>

namespace
{
// Faces whose family is one of these are kept; every other face is left out. (A face is
// tested against the kept ones first.)
constexpr const char* OnlyOurFaces = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <selectfont>
    <acceptfont>
      <pattern><patelt name="family"><string>Tahoma</string></patelt></pattern>
      <pattern><patelt name="family"><string>DejaVu Sans</string></patelt></pattern>
    </acceptfont>
    <rejectfont><pattern/></rejectfont>
  </selectfont>
</fontconfig>
)";

bool HasFaces(FcConfig* Config)
{
    const FcFontSet* faces = FcConfigGetFonts(Config, FcSetSystem);
    return faces && faces->nfont > 0;
}
} // namespace

void ListOnlyTheProgramsFaces()
{
    // The configuration the user's fontconfig reads (FONTCONFIG_FILE, else the system's with
    // the user's own included), its folders not yet read.
    FcConfig* config = FcInitLoadConfig();
    if (!config)
        return;
    const auto* rules = reinterpret_cast<const FcChar8*>(OnlyOurFaces);
    // The folders' caches are read once here; one that holds no kept face is let go at once.
    if (FcConfigParseAndLoadFromMemory(config, rules, FcTrue) && FcConfigBuildFonts(config) &&
        HasFaces(config))
        FcConfigSetCurrent(config);
    FcConfigDestroy(config);
}
