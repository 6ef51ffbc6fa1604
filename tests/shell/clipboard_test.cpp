/*
 * Copies a built picture through the frame's command and reads it back from the clipboard as BMP
 * bytes and as an image, then gives the converter blocks it must refuse. The sink is installed and
 * the build finished before the copy.
 */
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include "document/doc_resources.h"
#include "platform/bitmap.h"
#include "shell/qt_clipboard_sink.h"
#include "tests/shell/shell_fixture.h"

using ClipboardTest = ShellTest;

TEST_F(ClipboardTest, CopyPutsThePictureAsAnImageAndAsABmpFile) {
    InstallQtClipboardSink();
    auto f = NewFrame();
    // Answers the properties command without a dialog; returning true accepts the new size.
    f->frame.SetPropertiesEditor([](QWidget*, CPictureSettings& values) {
        values.m_nImageWidth = 256;
        values.m_nImageHeight = 256;
        return true;
    });
    f->frame.OnCommand(ID_PROPERTIES);
    WaitForBuild(*f);
    // Emptied first, so that the data read below can only come from this copy.
    QGuiApplication::clipboard()->clear();
    f->frame.OnCommand(ID_EDIT_COPY);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QByteArray bmp = data->data("image/bmp");
    // A row takes 256 * 3 = 768 bytes, already a multiple of 4 and so unpadded: 40 + 256 * 768 =
    // 196648.
    ASSERT_EQ(bmp.size(), 14 + 196648);  // file header, then 40 bytes of header and 256 rows of 768
    EXPECT_EQ(bmp.left(2), "BM");
    const QImage image = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(image.size(), QSize(256, 256));
}

TEST(ClipboardSinkTest, ABlockTooShortForItsHeaderIsRefused) {
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = 4;
    header.biHeight = 4;
    header.biPlanes = 1;
    header.biBitCount = 24;
    // The length covers the header alone, while the 4 x 4 pixels it announces need 4 * 12 = 48
    // bytes more.
    EXPECT_EQ(PictureMimeData(&header, sizeof header), nullptr);
    EXPECT_EQ(PictureMimeData(nullptr, 0), nullptr);
}
