#include "tools/tendril-render/render_image.h"

#include <filesystem>

#include "imageserver/interfaces/i_image_draw.h"
#include "platform/com.h"
#include "platform/module_path.h"
#include "support/trace.h"

namespace {

// The system's text for a result code, on one line.
std::string OneLineErrorText(HRESULT code) {
    std::string text = SystemErrorText(code);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    return text;
}

}  // namespace

std::string RegisterServerCommand() {
    const std::filesystem::path bin = std::filesystem::path(ModuleFileName(nullptr)).parent_path();
    const std::filesystem::path library = (bin / ".." / "lib" / "liborvimage.so").lexically_normal();
    return (bin / "regsvr").string() + " " + library.string();
}

IImage* CreatePictureImage(LONG width, LONG height, COLORREF background, std::string& error) {
    IImage* image = nullptr;
    const HRESULT created = CoCreateInstance(CLSID_OrvDib, nullptr, CLSCTX_INPROC_SERVER, IID_IImage,
                                             reinterpret_cast<void**>(&image));
    if (FAILED(created) || image == nullptr) {
        error = "the image server is not available (" + OneLineErrorText(created) +
                "); register it with: " + RegisterServerCommand();
        return nullptr;
    }
    // An image of no pixels can be made but not written as a picture file.
    const HRESULT sized =
        width > 0 && height > 0 ? image->Create(24, SIZE{width, height}, 0, nullptr) : E_INVALIDARG;
    if (FAILED(sized)) {
        error =
            "can't make a picture of " + std::to_string(width) + " x " + std::to_string(height) +
            " pixels (\"Image Width\" and \"Image Height\" must be positive and the picture at most 1 GiB)";
        image->Release();
        return nullptr;
    }
    IImageDraw* draw = nullptr;
    if (SUCCEEDED(image->QueryInterface(IID_IImageDraw, reinterpret_cast<void**>(&draw))) &&
        draw != nullptr) {
        draw->Fill(background);
        draw->Release();
    }
    return image;
}
