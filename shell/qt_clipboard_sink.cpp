/*
 * Turns a packed bitmap in memory into clipboard contents and hands them to the desktop clipboard.
 * The block is checked and wrapped as a BMP file once, and both offered formats are made from
 * those same bytes. The installed sink returns false and leaves the clipboard as it was when no
 * contents can be made.
 */
#include "shell/qt_clipboard_sink.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "document/doc_clipboard.h"
#include "document/image_file_bmp.h"

QMimeData* PictureMimeData(const void* block, std::size_t bytes) {
    if (!block || bytes < sizeof(BITMAPINFOHEADER))
        return nullptr;
    const auto* packed = static_cast<const BITMAPINFO*>(block);
    // The header must describe exactly the bytes handed over, or the copy would read past them.
    const std::optional<std::size_t> size = PackedBitmapSize(packed->bmiHeader);
    if (!size || *size != bytes)
        return nullptr;
    const std::optional<std::string> file = EncodeBmpFile(packed);
    if (!file)
        return nullptr;
    const QByteArray bmp(file->data(), static_cast<qsizetype>(file->size()));
    auto* data = new QMimeData;
    data->setData(QStringLiteral("image/bmp"), bmp);
    data->setImageData(QImage::fromData(bmp, "BMP"));
    return data;
}

void InstallQtClipboardSink() {
    SetClipboardSink([](const void* block, std::size_t bytes) {
        QMimeData* data = PictureMimeData(block, bytes);
        if (!data)
            return false;
        // The clipboard takes ownership of data, so it must not be deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        return true;
    });
}
