// SPDX-FileCopyrightText: 2026 Vychisleniya developers
// SPDX-License-Identifier: MIT
#include "assets.h"

#include "appicon.h"
#include "encoders.h"
#include "solids.h"

// Draws the pictures and icons, encodes them and collects the results, each with the size and kind
// that problems() later holds the file to. The high-density picture is drawn again at scale 2, not
// enlarged.
std::vector<Asset> generateAssets()
{
    std::vector<Asset> assets;
    for (const SolidPicture &picture : solidPictures()) {
        assets.push_back({ picture.name + QStringLiteral(".bmp"), Asset::Kind::Picture,
                           picture.size, bmp24(drawPicture(picture, 1)) });
        assets.push_back({ picture.name + QStringLiteral("@2x.png"), Asset::Kind::HighDpiPicture,
                           picture.size * 2, png(drawPicture(picture, 2)) });
    }
    assets.push_back({ QStringLiteral("icon.ico"),
                       Asset::Kind::WindowIcon,
                       { 32, 32 },
                       ico4(windowIcon16Colours()) });
    // Each size needs a row in the styles table of appicon.cpp; for one without, drawIcon throws
    // and no list is returned.
    for (const int size : desktopIconSizes) {
        assets.push_back({ QStringLiteral("icons/vychisleniya-%1.png").arg(size),
                           Asset::Kind::DesktopIcon,
                           { size, size },
                           png(drawIcon(size)) });
    }
    return assets;
}
