// Settings that change while a build runs: the running build draws from the copy it was started
// with, and a quick run of changes ends on the picture of the last one. Also built with
// ThreadSanitizer, which fails the run on any read of the live settings by the worker.
#include <cstring>
#include <vector>

#include "document/build_picture.h"
#include "document/new_document_values.h"
#include "tests/document/build/doc_fixture.h"
#include "tests/document/picture_rows.h"

namespace {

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
    EXPECT_TRUE(PictureRows(doc.GetImage()) == expected);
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
        CPictureSettings edited = doc;
        edited.m_strNewY = i % 2 ? "-FX-Y" : "-FX-Y+";
        doc.ChangeSettings(edited);
    }
    doc.OnLessSteps();
    FinishBuilds();
    ASSERT_TRUE(messages.empty());
    const std::vector<BYTE> expected = PictureOf(doc);
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(PictureRows(doc.GetImage()) == expected);
}

}  // namespace
