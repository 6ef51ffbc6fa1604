// The reason told for a failed build: each case fails the real build, and the reason names the setting
// and the place that make it fail.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/build_failure.h"
#include "document/build_picture.h"
#include "document/new_document_values.h"
#include "tests/document/render/checkpoint_recorder.h"
#include "tests/engine/fake_image.h"

namespace {

struct Case {
    const char* what;
    // Applied to the new-document values after the step count is set to 1, so a case states only
    // what makes it fail and may choose its own count.
    std::function<void(CPictureSettings&)> change;
    std::string cause;  // empty: the build succeeds
    // Only the last case replaces this with an empty path, to stand for a document never saved.
    std::string path = "/documents/tree.tdl";
};

TEST(BuildFailure, TheCauseNamesTheSettingAndThePlace) {
    const Case cases[] = {
        {"a good document", [](CPictureSettings&) {}, ""},
        {"start", [](CPictureSettings& s) { s.m_nAngleDev = 0; },
         "\"angle Dev\" is 0: an angle's denominator must not be zero"},
        {"turn", [](CPictureSettings& s) { s.m_nTurnDev = 0; },
         "\"turn Dev\" is 0: an angle's denominator must not be zero"},
        {"bend",
         [](CPictureSettings& s) {
             // Bending belongs to 3-D documents; a flat one refuses the bend command itself, as a
             // later case shows.
             s.m_bVrml = 1;
             s.m_nBendDev = 0;
         },
         "\"bend Dev\" is 0: an angle's denominator must not be zero"},
        {"limit",
         [](CPictureSettings& s) {
             s.m_strNewF = "FF";
             // A single F doubled 20 times is already 1,048,576 commands, twice the limit.
             s.m_nSteps = 20;
         },
         "the expansion reached the limit of 524288 commands (\"steps\" is 20)"},
        {"axiom bracket", [](CPictureSettings& s) { s.m_strAxiom = "F[+F"; },
         "character 2 of \"axiom\", \"[\", has no matching \"]\""},
        {"bend in the plane", [](CPictureSettings& s) { s.m_strAxiom = "F>F"; },
         "character 2 of \"axiom\", \">\", is not a turtle command"},
        {"production in use",
         [](CPictureSettings& s) {
             // The axiom must hold an X, or newx would never be expanded. The unprintable
             // character has to appear escaped in the reason.
             s.m_strAxiom = "FX";
             s.m_strNewX = "+\x01";
             s.m_nSteps = 1;
         },
         "character 2 of \"newx\", \"\\x01\", is not a turtle command"},
        // An unused production holding the same character is not blamed.
        {"unused production",
         [](CPictureSettings& s) {
             s.m_strAxiom = "F";
             // No Y ever arises from this axiom, so the Q that counts is the fourth character of
             // newf. The place is given within the setting, not within the expanded string.
             s.m_strNewY = "Q";
             s.m_strNewF = "F-FQ";
             s.m_nSteps = 2;
         },
         "character 4 of \"newf\", \"Q\", is not a turtle command"},
        {"closes nothing", [](CPictureSettings& s) { s.m_strNewF = "F]F"; },
         "character 2 of \"newf\", \"]\", closes no \"[\""},
        {"scene without a name", [](CPictureSettings& s) { s.m_bVrml = 1; },
         "a scene is written beside its document, and this one has no file name", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPictureSettings settings = NewDocumentValues();
        // One step is needed for the productions to be applied at all, as in the case of the
        // unmatched "]" in newf.
        settings.m_nSteps = 1;
        c.change(settings);
        CFakeImage image({64, 64});
        CCheckpointRecorder task;
        const std::int32_t result =
            BuildPicture(settings, &image, c.path, task, [](const std::string&) { return true; });
        // The real build must agree with the expected reason: an empty cause stands for success,
        // any other for failure.
        EXPECT_EQ(result, c.cause.empty() ? kBuildDone : kBuildFailed);
        // The reason is worked out from the settings and whether a file name exists, without the
        // build's result, so it must come out empty for a good document.
        EXPECT_EQ(BuildFailureCause(settings, !c.path.empty()), c.cause);
    }
}

}  // namespace
