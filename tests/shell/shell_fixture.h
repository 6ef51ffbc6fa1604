// The main frame as the program builds it, without a display: the real document on the real image
// server (registered into the test's private store), captured message boxes, English texts unless a
// test chooses Russian, and a fresh user profile for every test.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/tendril_doc.h"
#include "platform/com.h"
#include "platform/message_box.h"
#include "shell/interface_language.h"
#include "shell/main_frame.h"
#include "shell/recent_file_list.h"
#include "shell/resources/app_settings.h"
#include "shell/resources/string_table.h"
#include "tests/document/image_server.h"
#include "tests/shell/frame_parts.h"

inline QApplication& GuiApp() {
    static int argc = 1;
    static char name[] = "tendril-shell-test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own objects may outlive the test's statics.
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// The document and its frame, created and torn down in the program's order.
struct FrameUnderTest {
    CRecentFileList recent{12};
    CTendrilDoc doc;
    CMainFrame frame{doc, recent};

    FrameUnderTest() {
        created = frame.Create();
        doc.SetFrame(&frame);
    }
    ~FrameUnderTest() {
        doc.DeleteContents();
        doc.SetFrame(nullptr);
    }
    bool created = false;
};

inline bool PumpUntil(const std::function<bool()>& done, int milliseconds = 5000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        GuiApp();
        ASSERT_TRUE(RegisterImageServerOnce()) << "cannot register " << ORVIMAGE_MODULE_PATH;
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        AppSettings().clear();
        InstallInterfaceLanguage(false);
        InstallStringTable();
        previousBox = SetMessageBoxFunction([this](const char* text, UINT, UINT) {
            messages.push_back(text ? text : "");
            return answer;
        });
    }
    void TearDown() override {
        SetMessageBoxFunction(previousBox);
        InstallInterfaceLanguage(false);
        CoUninitialize();
    }

    // A new document built, its frame shown.
    std::unique_ptr<FrameUnderTest> NewFrame() {
        auto made = std::make_unique<FrameUnderTest>();
        EXPECT_TRUE(made->created);
        EXPECT_TRUE(made->frame.Files().FileNew());
        made->frame.show();
        WaitForBuild(*made);
        return made;
    }

    // Runs the event loop until the build (and any retry) has ended and its notifications are in.
    static void WaitForBuild(FrameUnderTest& f) {
        ASSERT_TRUE(PumpUntil([&] { return !f.doc.IsBuildRunning(); }));
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }

    MessageBoxFunction previousBox;
    std::vector<std::string> messages;
    int answer = IDOK;
};
