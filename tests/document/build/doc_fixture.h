// A document driven without a display: a fake frame (a plain QObject as main window, a progress that
// records its phases, a property sheet answered by the test), a view that counts repaints, captured
// message boxes, and the real image server registered into the test's private store.
#pragma once

#include <QObject>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/doc_frame.h"
#include "document/doc_resources.h"
#include "document/tendril_doc.h"
#include "framework/progress_display.h"
#include "imageserver/interfaces/i_image.h"
#include "platform/com.h"
#include "platform/message_box.h"
#include "tests/document/build/build_task_fixture.h"
#include "tests/document/image_server.h"

class RecordingProgress : public CProgressDisplay {
  public:
    std::vector<std::string> phases;  // the text of every phase begun

  protected:
    void ShowPosition() override {}
    void ShowPhase(const std::string& text, std::uint32_t) override { phases.push_back(text); }
};

class FakeFrame : public CDocFrame {
  public:
    QObject window;
    RecordingProgress progress;
    // What the property sheet does with the values; returns whether it was left with OK.
    std::function<bool(CPictureSettings&)> sheet = [](CPictureSettings&) { return true; };

    QObject* GetMainWindow() override { return &window; }
    CProgressDisplay* GetProgress() override { return &progress; }
    bool EditProperties(CPictureSettings& values) override { return sheet(values); }
};

class CountingView : public CDocumentView {
  public:
    int updates = 0;
    void OnUpdate(CDocumentView*, std::intptr_t, void*) override { ++updates; }
};

class DocTest : public ::testing::Test {
  protected:
    void SetUp() override {
        CoreApp();
        RegisterEnglishDocStrings();
        ASSERT_TRUE(RegisterImageServerOnce()) << "cannot register " << ORVIMAGE_MODULE_PATH;
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        previousBox = SetMessageBoxFunction([this](const char* text, UINT, UINT) {
            messages.push_back(text ? text : "");
            return IDOK;
        });
        doc.SetFrame(&frame);
        doc.AddView(&view);
        doc.SetShellOpen([this](const std::string& path) {
            opened.push_back(path);
            return true;
        });
        doc.SetImageFactory([this](IImage** image) {
            ++imagesCreated;
            return CreateServerImage(image);
        });
    }
    void TearDown() override {
        doc.DeleteContents();
        SetMessageBoxFunction(previousBox);
        CoUninitialize();
    }

    // Runs the event loop until no build runs any more (retries included).
    void FinishBuilds() {
        ASSERT_TRUE(PumpUntil([&] { return !doc.IsBuildRunning(); }));
        PumpQueued();
        ASSERT_FALSE(doc.IsBuildRunning());
    }

    // A grammar that stays one F long at any step count: builds are quick.
    void UseCheapGrammar() {
        doc.m_strAxiom = "F";
        doc.m_strNewF = "F";
    }

    SIZE ImageSize() {
        SIZE size{0, 0};
        if (doc.GetImage())
            doc.GetImage()->GetSize(&size);
        return size;
    }

    MessageBoxFunction previousBox;
    std::vector<std::string> messages;
    std::vector<std::string> opened;
    int imagesCreated = 0;
    FakeFrame frame;
    CountingView view;
    CTendrilDoc doc;
};
