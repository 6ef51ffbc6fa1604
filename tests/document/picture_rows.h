// The pixel rows of a picture, to compare two pictures exactly, and the picture a build of some
// settings alone draws, as tendril-render draws it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "document/build_picture.h"
#include "document/picture_image.h"
#include "imageserver/interfaces/i_image.h"

inline std::vector<BYTE> PictureRows(IImage* image) {
    BYTE* bits = nullptr;
    SIZE size{};
    if (!image || FAILED(image->GetBits(&bits)) || FAILED(image->GetSize(&size)))
        return {};
    const std::size_t stride = (static_cast<std::size_t>(size.cx) * 3 + 3) / 4 * 4;
    return std::vector<BYTE>(bits, bits + stride * static_cast<std::size_t>(size.cy));
}

// The rows a build of `settings` alone draws on a fresh image, on this thread; empty when it fails.
inline std::vector<BYTE> PictureOf(const CPictureSettings& settings) {
    class GoOn : public CBuildCheckpoint {
      public:
        bool Checkpoint(std::int32_t) override { return true; }
    };
    CInterfacePtr<IImage> image;
    if (MakePictureImage(CreateServerImage, SIZE{settings.m_nImageWidth, settings.m_nImageHeight},
                         settings.m_crBackground, image) != PictureImageStep::kDone)
        return {};
    GoOn task;
    if (BuildPicture(settings, image, std::string(), task, {}) != kBuildDone)
        return {};
    return PictureRows(image);
}
