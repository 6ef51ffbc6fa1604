// What one build draws: the picture's settings, the image it draws into and the document's path name,
// copied when the build starts. The worker reads only this copy, so the document's settings may
// change while a build runs; a change starts a new build, which breaks the old one.
#pragma once

#include <string>

#include "document/picture_settings.h"
#include "imageserver/interfaces/i_image.h"
#include "platform/interface_ptr.h"

struct CBuildInput {
    CPictureSettings settings;
    // Holds its own reference, so the image outlives the build even when the document replaces it.
    CInterfacePtr<IImage> image;
    std::string pathName;
};
