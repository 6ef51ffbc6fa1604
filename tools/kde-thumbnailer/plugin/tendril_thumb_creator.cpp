// Tendril's thumbnails for KDE: the "thumbnail" KIO worker, which Dolphin and every KDE program that
// shows previews asks, loads this plugin for application/x-tendril and calls create(). The picture is
// drawn by the tendril-render installed beside the plugin, as a bounded child process.
#include <dlfcn.h>

#include <KIO/ThumbCreator>
#include <QImage>
#include <QTemporaryFile>
#include <algorithm>
#include <filesystem>

#include "thumbnail_command.h"

namespace {

// The renderer of the same installation: the plugin folder's path to the bin folder is fixed at build
// time (TENDRIL_PLUGIN_TO_BIN), and the build tree keeps the same layout.
std::string RendererBesideThisPlugin() {
    Dl_info info{};
    static const int anchor = 0;
    if (dladdr(&anchor, &info) == 0 || info.dli_fname == nullptr)
        return {};
    const std::filesystem::path plugin = std::filesystem::absolute(info.dli_fname);
    return (plugin.parent_path() / TENDRIL_PLUGIN_TO_BIN / "tendril-render").lexically_normal().string();
}

class CTendrilThumbCreator : public ThumbCreator {
  public:
    bool create(const QString& path, int width, int height, QImage& image) override {
        const std::string renderer = RendererBesideThisPlugin();
        if (renderer.empty())
            return false;
        // The file is made and held here, as a thumbnail service does, and the renderer writes into it.
        QTemporaryFile output;
        if (!output.open())
            return false;
        const std::vector<std::string> arguments = ThumbnailArguments(
            renderer, path.toStdString(), std::max(width, height), output.fileName().toStdString());
        if (RunBounded(arguments, ChildBounds{}) != ChildEnd::Done)
            return false;
        return image.load(&output, "PNG");
    }
};

}  // namespace

extern "C" Q_DECL_EXPORT ThumbCreator* new_creator() {
    return new CTendrilThumbCreator;
}
