// Settings that change while a build runs: the running build draws from the copy it was started
// with, and a quick run of changes ends on the picture of the last one. Also built with
// ThreadSanitizer, which fails the run on any read of the live settings by the worker.
#include <cstring>
#include <vector>

#include "document/build_picture.h"
#include "document/new_document_values.h"
#include "tests/document/build/doc_fixture.h"

namespace {

class GoOn : public CBuildCheckpoint {
  public:
    bool Checkpoint(std::int32_t) override { return true; }
};

// The pixel rows of `image`, or nothing when it has none.
std::vector<BYTE> Rows(IImage* image) {
    BYTE* bits = nullptr;
    SIZE size{};
    if (!image || FAILED(image->GetBits(&bits)) || FAILED(image->GetSize(&size)))
        return {};
    const std::size_t stride = (static_cast<std::size_t>(size.cx) * 3 + 3) / 4 * 4;
    return std::vector<BYTE>(bits, bits + stride * static_cast<std::size_t>(size.cy));
}

// The rows a build of `settings` alone draws on a fresh image, on this thread.
std::vector<BYTE> PictureOf(const CPictureSettings& settings) {
    CInterfacePtr<IImage> image;
    if (MakePictureImage(CreateServerImage, SIZE{settings.m_nImageWidth, settings.m_nImageHeight},
                         settings.m_crBackground, image) != PictureImageStep::kDone)
        return {};
    GoOn task;
    if (BuildPicture(settings, image, std::string(), task, {}) != kBuildDone)
        return {};
    return Rows(image);
}

class SettingsChangeTest : public DocTest {
  protected:
    // A dragon of some thousands of lines: each build runs long enough to be caught running.
    void UseDragon() {
        ASSERT_TRUE(doc.OnNewDocument());
        FinishBuilds();
        doc.m_strAxiom = "FX";
        doc.m_strNewF = "";
        doc.m_strNewX = "X+YF+";
        doc.m_strNewY = "-FX-Y";
        doc.m_nTurnMul = 1;
        doc.m_nTurnDev = 2;
        doc.m_nSteps = 14;
    }
};

TEST_F(SettingsChangeTest, ARunningBuildDrawsTheSettingsItStartedWith) {
    UseDragon();
    const CPictureSettings started = doc;
    doc.OnStartBuild();
    // Everything a build reads, changed under it without a new build.
    doc.m_crLine = RGB(200, 0, 0);
    doc.m_dLineWidth = 5.0;
    doc.m_bAntialias = TRUE;
    doc.m_strNewX = "X-YF-";
    doc.m_nTurnMul = 1;
    doc.m_nTurnDev = 3;
    doc.m_nSteps = 3;
    FinishBuilds();
    ASSERT_TRUE(messages.empty());
    const std::vector<BYTE> expected = PictureOf(started);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(Rows(doc.GetImage()) == expected);
}

TEST_F(SettingsChangeTest, ARunOfChangesEndsOnThePictureOfTheLast) {
    UseDragon();
    doc.OnStartBuild();
    // Commands and property changes while builds run, each breaking the one before.
    for (int i = 0; i < 6; ++i) {
        doc.OnTurnLeft();
        QCoreApplication::processEvents();
        frame.sheet = [i](CPictureSettings& values) {
            values.m_crLine = RGB(40 * i, 0, 0);
            values.m_dLineWidth = 1 + i % 3;
            return true;
        };
        doc.OnProperties();
        QCoreApplication::processEvents();
    }
    doc.OnLessSteps();
    FinishBuilds();
    ASSERT_TRUE(messages.empty());
    const std::vector<BYTE> expected = PictureOf(doc);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(Rows(doc.GetImage()) == expected);
}

}  // namespace
