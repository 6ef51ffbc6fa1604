// Fuzz target: any bytes as a document file, rendered as tendril-render renders a thumbnail: loaded as
// the program opens it, fitted into a small square, built into the image server's picture (or, for a
// scene, into its file), its lines also made into an SVG picture, the picture encoded as PNG. A small
// command limit keeps every input quick. A build that fails on its own must have a reason to tell.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "document/build_failure.h"
#include "document/build_picture.h"
#include "document/document_load.h"
#include "document/image_file_png.h"
#include "document/picture_image.h"
#include "document/svg_picture.h"
#include "engine/build_checkpoint.h"
#include "imageserver/server/orv_dib.h"
#include "platform/com_scope.h"
#include "tools/tendril-render/render_fit.h"

namespace {

constexpr std::int32_t kCommandLimit = 20000;
constexpr int kPictureSide = 48;

// Stops a build whose passes are longer than the command limit as soon as a pass announces its
// length, and says whether it did.
class CCommandLimit final : public CBuildCheckpoint {
  public:
    bool Checkpoint(std::int32_t count) override {
        m_stopped = m_stopped || count < -kCommandLimit || count > kCommandLimit;
        return !m_stopped;
    }
    bool Stopped() const { return m_stopped; }

  private:
    bool m_stopped = false;
};

// A folder of this run's own, in memory where there is one (scenes are flushed to their disk), removed
// at the exit. Never destroyed itself: the removal runs after the statics made since are gone.
const std::string& Folder() {
    static const std::string& folder = *new std::string([] {
        std::string pattern =
            access("/dev/shm", W_OK) == 0 ? "/dev/shm/tendril-fuzz-XXXXXX" : "/tmp/tendril-fuzz-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr)
            std::abort();
        std::atexit([] { std::filesystem::remove_all(Folder()); });
        return pattern;
    }());
    return folder;
}

HRESULT CreateImage(IImage** image) {
    IUnknown* object = nullptr;
    const HRESULT made = OrvDib::CreateObject(nullptr, &object);
    if (FAILED(made))
        return made;
    const HRESULT asked = object->QueryInterface(IID_IImage, reinterpret_cast<void**>(image));
    object->Release();
    return asked;
}

// A failed build that was not stopped from outside tells why.
void CheckFailure(std::int32_t result, const CCommandLimit& limit, const CPictureSettings& settings,
                  bool hasPathName) {
    if (result != kBuildDone && !limit.Stopped() && BuildFailureCause(settings, hasPathName).empty())
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string document = Folder() + "/fuzz.tdl";
    FILE* file = std::fopen(document.c_str(), "wb");
    if (file == nullptr)
        return 0;
    std::fwrite(data, 1, size, file);
    std::fclose(file);

    CPictureSettings settings;
    if (LoadDocumentFile(document, settings).failure != DocumentLoadFailure::kNone)
        return 0;
    FitIntoSquare(settings.m_nImageWidth, settings.m_nImageHeight, kPictureSide);
    const SIZE side{settings.m_nImageWidth, settings.m_nImageHeight};

    const CComScope com;
    CInterfacePtr<IImage> image;
    if (settings.m_bVrml == 0 &&
        MakePictureImage(CreateImage, side, settings.m_crBackground, image) != PictureImageStep::kDone) {
        std::abort();  // a picture of at most 48 x 48 pixels is always made
    }
    CCommandLimit limit;
    const auto noViewer = [](const std::string&) { return true; };
    const std::int32_t built = BuildPicture(settings, image, document, limit, noViewer);
    CheckFailure(built, limit, settings, true);
    if (built == kBuildDone && image) {
        PIMGINFO packed = nullptr;
        if (FAILED(image->GetPackedDib(&packed)) || packed == nullptr || !EncodePngPieces(packed))
            std::abort();
    }

    CSvgPicture vectors(side, settings.m_crBackground, settings.m_crLine, settings.m_bAntialias == 1);
    CCommandLimit lineLimit;
    CPictureSettings drawn = settings;
    drawn.m_bVrml = 0;  // the lines are drawn whatever "VRML" says
    CheckFailure(BuildPictureLines(drawn, side, vectors, lineLimit), lineLimit, drawn, true);
    if (vectors.Text().empty())
        std::abort();
    return 0;
}
