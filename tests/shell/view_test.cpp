/*
 * Compares what the view paints with the image object's own pixels, for windows larger and smaller
 * than the picture. FrameWithPicture makes a document with a picture of the wanted size and waits
 * for its build, SetViewportSize then fixes the viewport, and Mismatches grabs the viewport and
 * counts the differing pixels. The last test makes image creation fail and expects one message and
 * an empty view.
 */
#include <QLabel>
#include <QScrollBar>
#include <QTest>

#include "document/doc_resources.h"
#include "document/image_server_advice.h"
#include "imageserver/interfaces/i_image.h"
#include "imageserver/interfaces/i_image_draw.h"
#include "platform/interface_ptr.h"
#include "shell/tendril_view.h"
#include "tests/shell/shell_fixture.h"

namespace {

// The image object's pixel (x, y), y down from the top line, of a 24-bit bottom-up picture.
QRgb ImagePixel(IImage* image, int x, int y) {
    PIMGINFO info = nullptr;
    BYTE* bits = nullptr;
    image->GetInfo(&info);
    image->GetBits(&bits);
    const int width = info->bmiHeader.biWidth;
    const int height = info->bmiHeader.biHeight;
    // Rows are padded to a multiple of 4 bytes and the bottom row comes first. For 101 x 77, a row
    // of 303 bytes takes 304, and y = 0 is found 76 rows into the bits.
    const BYTE* pixel = bits + (height - 1 - y) * ((width * 3 + 3) / 4 * 4) + 3 * x;
    // A 24-bit pixel is stored as blue, green, red.
    return qRgb(pixel[2], pixel[1], pixel[0]);
}

// Counts the picture pixels the view shows differently from the image object, picture at origin.
int Mismatches(CTendrilView& view, IImage* image, QPoint origin, QRect part) {
    // In RGB32 pixel() reports an opaque alpha, as qRgb does, so the two values can be compared
    // whole. The part shifted by the origin must lie inside the viewport.
    const QImage shown = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int wrong = 0;
    // QRect's bottom() and right() are inclusive: a height of 90 from 0 gives bottom() 89, hence
    // <=.
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            wrong += shown.pixel(origin.x() + x, origin.y() + y) != ImagePixel(image, x, y);
    return wrong;
}

class ViewTest : public ShellTest {
  protected:
    // A new document whose picture is width x height pixels, set through the property sheet.
    std::unique_ptr<FrameUnderTest> FrameWithPicture(int width, int height) {
        auto f = NewFrame();
        // The editor has to be in place before the command below runs it. The sizes are captured
        // by value because the frame outlives this call.
        f->frame.SetPropertiesEditor([=](QWidget*, CPictureSettings& values) {
            values.m_nImageWidth = width;
            values.m_nImageHeight = height;
            return true;
        });
        f->frame.OnCommand(ID_PROPERTIES);
        WaitForBuild(*f);
        return f;
    }
    static void SetViewportSize(FrameUnderTest& f, QSize size) {
        CTendrilView& view = *f.frame.View();
        // Scroll bars come and go with the size: adjust until the viewport settles.
        for (int i = 0; i < 5 && view.viewport()->size() != size; ++i) {
            // Whatever surrounds the viewport keeps its size, so the frame grows by the viewport's
            // shortfall. If a scroll bar appears or goes, the next round corrects for it.
            f.frame.resize(f.frame.size() + size - view.viewport()->size());
            for (int j = 0; j < 3; ++j) QCoreApplication::processEvents();
        }
        // A fatal assertion here leaves only this helper; the calling test runs on.
        ASSERT_EQ(view.viewport()->size(), size);
    }
};

}  // namespace

TEST_F(ViewTest, SpaceAddsAStepAndTheViewShowsTheRebuiltPicture) {
    auto f = FrameWithPicture(120, 90);
    SetViewportSize(*f, QSize(160, 130));
    const DWORD steps = f->doc.m_nSteps;
    f->frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f->frame));
    QTest::keyClick(static_cast<QWidget*>(f->frame.View()), Qt::Key_Space);
    // The step count changes with the key press itself, but the picture can be compared only after
    // the build.
    EXPECT_EQ(f->doc.m_nSteps, steps + 1);
    WaitForBuild(*f);
    // The margins are (160 - 120) / 2 = 20 and (130 - 90) / 2 = 20.
    EXPECT_EQ(Mismatches(*f->frame.View(), f->doc.GetImage(), QPoint(20, 20), QRect(0, 0, 120, 90)), 0);
}

// The view paints a copy of the picture: a change the document announces is painted, wherever it is
// and whichever part of the window is painted again.
TEST_F(ViewTest, AnAnnouncedChangeOfThePictureIsPainted) {
    auto f = FrameWithPicture(120, 90);
    SetViewportSize(*f, QSize(160, 130));
    CTendrilView& view = *f->frame.View();
    ASSERT_EQ(Mismatches(view, f->doc.GetImage(), QPoint(20, 20), QRect(0, 0, 120, 90)), 0);
    const auto draw = QueryInterfacePtr<IImageDraw>(f->doc.GetImage(), IID_IImageDraw);
    ASSERT_TRUE(draw);
    draw->DrawLine(3, 80, 110, 2, 3, RGB(200, 30, 60));
    // The line went straight into the image object, so the view learns of it only here. It runs
    // through the part repainted next and well beyond it, so a copy refreshed only there would
    // still show mismatches.
    f->doc.UpdateAllViews(nullptr);
    view.viewport()->repaint(QRect(20, 20, 60, 45));  // the top left part only
    EXPECT_EQ(Mismatches(view, f->doc.GetImage(), QPoint(20, 20), QRect(0, 0, 120, 90)), 0);
}

TEST_F(ViewTest, LargerWindowCentresPictureAndPaintsFourMargins) {
    auto f = FrameWithPicture(101, 77);
    SetViewportSize(*f, QSize(160, 130));  // 59 and 53 pixels left over: the odd one goes right and down
    CTendrilView& view = *f->frame.View();
    EXPECT_EQ(view.MarginX(), 29);
    EXPECT_EQ(view.MarginY(), 26);
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(Mismatches(view, f->doc.GetImage(), QPoint(29, 26), QRect(0, 0, 101, 77)), 0);
    const QImage shown = view.viewport()->grab().toImage();
    const QRgb background = view.viewport()->palette().color(QPalette::Window).rgb();
    // The picture covers columns 29 to 129 and rows 26 to 102; the points lie just outside each
    // edge, on the last column and row, and in the corner.
    for (const QPoint margin : {QPoint(28, 60), QPoint(29 + 101, 60), QPoint(159, 60), QPoint(80, 25),
                                QPoint(80, 26 + 77), QPoint(80, 129), QPoint(0, 0)})
        EXPECT_EQ(shown.pixel(margin), background) << margin.x() << "," << margin.y();
}

TEST_F(ViewTest, ASmallerWindowScrollsWithoutMargins) {
    auto f = FrameWithPicture(300, 260);
    SetViewportSize(*f, QSize(200, 150));
    CTendrilView& view = *f->frame.View();
    EXPECT_EQ(view.MarginX(), 0);
    EXPECT_EQ(view.MarginY(), 0);
    // The scroll range is what does not fit: 300 - 200 = 100 across and 260 - 150 = 110 down.
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 100);
    EXPECT_EQ(view.verticalScrollBar()->maximum(), 110);
    view.horizontalScrollBar()->setValue(100);
    view.verticalScrollBar()->setValue(110);
    QCoreApplication::processEvents();
    // Scrolled to the end, picture pixel (100, 110) is at the viewport's top left, so the
    // picture's origin is negative.
    EXPECT_EQ(Mismatches(view, f->doc.GetImage(), QPoint(-100, -110), QRect(100, 110, 200, 150)), 0);
}

TEST_F(ViewTest, NoImageServerShowsTheMessageAndAnEmptyView) {
    FrameUnderTest f;
    // Set before FileNew, so that the new document's build meets the failing factory.
    f.doc.SetImageFactory([](IImage** image) {
        *image = nullptr;
        return REGDB_E_CLASSNOTREG;
    });
    EXPECT_TRUE(f.frame.Files().FileNew());
    f.frame.show();
    WaitForBuild(f);
    ASSERT_EQ(messages.size(), 1u);
    // The first line of the message is the explanation; everything after the first line break is
    // the command.
    EXPECT_EQ(messages[0].substr(0, messages[0].find('\n')),
              "The image server is not registered, so there is no picture. Register it with the command:");
    EXPECT_EQ(messages[0].substr(messages[0].find('\n') + 1), RegisterServerCommand());
    EXPECT_EQ(TextPaneOf(f.frame)->text(), "Ready");
    const QImage shown = f.frame.View()->viewport()->grab().toImage();
    const QRgb background = f.frame.View()->viewport()->palette().color(QPalette::Window).rgb();
    EXPECT_EQ(shown.pixel(0, 0), background);
    EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() - 1), background);
}
