// The program's start as main() runs it: its own binary, because the application object is the
// process's one QApplication.
#include <QDeadlineTimer>
#include <QLabel>
#include <QMenuBar>
#include <QSettings>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/tendril_doc.h"
#include "platform/message_box.h"
#include "shell/main_frame.h"
#include "shell/tendril_app.h"
#include "tests/document/image_server.h"
#include "tests/shell/frame_parts.h"

namespace {

// The program with its message boxes captured instead of shown.
class CTestApp : public CTendrilApp {
  public:
    using CTendrilApp::CTendrilApp;
    std::vector<std::string> messages;

  protected:
    void OnAfterInitInstance() override {
        // The lambda keeps a pointer to this object, so the object has to outlive any message box
        // raised through it. Answering IDOK at once keeps a box from blocking the test.
        SetMessageBoxFunction([this](const char* text, UINT, UINT) {
            messages.push_back(text);
            return IDOK;
        });
    }
};

}  // namespace

TEST(TendrilAppTest, BuildsTheCommandLinesDocumentInItsLanguage) {
    ASSERT_TRUE(RegisterImageServerOnce());
    std::string plant = TENDRIL_SOURCE_DIR "/examples/plant-a.tdl";
    // Three arguments, then the terminating null that argc leaves out. QApplication refers to argc
    // and argv for as long as it lives, so these locals stand before app and are destroyed after
    // it.
    std::vector<char*> argv = {const_cast<char*>("tendril"), const_cast<char*>("/rus"), plant.data(),
                               nullptr};
    int argc = 3;
    CTestApp app(argc, argv.data());
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    CTendrilDoc& doc = *app.Document();
    // The build needs events processed to finish; after five seconds the test goes on to its
    // expectations instead of hanging.
    QDeadlineTimer deadline(5000);
    while (doc.IsBuildRunning() && !deadline.hasExpired()) QCoreApplication::processEvents();
    // One more round delivers what was posted as the build ended, before the title and the pane
    // are read.
    QCoreApplication::processEvents();

    EXPECT_TRUE(app.messages.empty());
    EXPECT_EQ(doc.GetPathName(), plant);
    EXPECT_TRUE(doc.GetImage() && doc.GetImage()->IsCreated());
    EXPECT_TRUE(frame.isVisible());
    EXPECT_EQ(frame.windowTitle(), "plant-a.tdl - Tendril");
    EXPECT_EQ(frame.menuBar()->actions()[0]->text(), "&Файл");
    EXPECT_EQ(TextPaneOf(frame)->text(), "Готов");
    EXPECT_EQ(QSettings().organizationName(), "Vantor");

    // The window is closed first; after ExitInstance MainFrame() is null, so frame is not used
    // beyond this point.
    frame.close();
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_EQ(app.MainFrame(), nullptr);
}
