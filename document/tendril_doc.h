// The one document of the program: the 22 settings of a picture, the image it is drawn into and the
// background build that draws it. Every new, opened or changed document gets a fresh image and a
// fresh build.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "document/build_picture.h"
#include "document/doc_build_task.h"
#include "document/document_base.h"
#include "document/picture_image.h"
#include "document/picture_settings.h"
#include "platform/types.h"

class CCmdUI;
class CDocFrame;
class CProgressDisplay;
class QObject;

class CTendrilDoc : public CDocumentBase, public CPictureSettings {
  public:
    CTendrilDoc();
    ~CTendrilDoc() override;

    // Where the document finds its main window, progress and property sheet; null: none.
    void SetFrame(CDocFrame* frame) { m_pFrame = frame; }
    // How images are created (default: the component runtime, class OrvDib, asking for IImage).
    void SetImageFactory(ImageFactory factory);
    // How a written scene is handed to the viewer (default: the desktop's opener).
    void SetShellOpen(ShellOpenFunction shellOpen) { m_shellOpen = std::move(shellOpen); }

    bool OnNewDocument() override;
    bool OnOpenDocument(const std::string& path) override;
    bool OnSaveDocument(const std::string& path) override;
    void DeleteContents() override;

    void OnStartBuild();
    void OnBreakBuild();

    // The build body, run on the worker thread: draws the copy the build was started with.
    std::int32_t BuildPicture(const CBuildInput& input);
    // The build's reports, on the user-interface thread.
    void OnBuildProgress(std::int32_t count);
    void OnBuildDone(std::int32_t result);

    // Commands.
    void OnMoreSteps();
    void OnLessSteps();
    void OnSingleStep();
    // A new seed, at random: another picture of the same rules.
    void OnNewVariation();
    void OnTurnLeft();
    void OnTurnRight();
    void OnPauseBuild();
    void OnViewVrml();
    void OnProperties();
    // Makes values the document's settings, as an edit does: a new image when the size changes (or
    // there is none), the document marked modified, and a new build that breaks the running one.
    // Values equal to the settings change nothing.
    void ChangeSettings(const CPictureSettings& values);
    void OnEditCopy();
    void OnUpdatePauseBuild(CCmdUI& cmdUI);
    void OnUpdateBreakBuild(CCmdUI& cmdUI);
    void OnUpdateSingleStep(CCmdUI& cmdUI);

    // Runs the handler of a command identifier; false when the document has none.
    bool OnCommand(UINT id);
    // Runs the update handler of a command identifier (enabled when it has none); false when the
    // document does not handle the command.
    bool OnUpdateCommand(UINT id, CCmdUI& cmdUI);

    // The picture's image, borrowed (null while there is none): what the view paints and the
    // clipboard copies.
    IImage* GetImage() const { return m_pImage; }
    // Whether a build runs, and whether it is paused: what the window's command states follow.
    bool IsBuildRunning() const { return m_build.IsRunning(); }
    bool IsBuildPaused() const { return m_build.IsPaused(); }
    // The build's worker, for the tools that measure it.
    CBuildThread& GetBuildThread() { return m_build.GetThread(); }

  private:
    // Releases the image and makes a new one of the current size; false (with a message) when
    // there is none afterwards.
    bool CreateFreshImage();
    // Sets the start angle to the nearest whole unit of pi/24, moved by units.
    void TurnBy(int units);
    // The main window and its progress when both exist; false otherwise.
    bool FindProgress(QObject*& window, CProgressDisplay*& progress);

    CInterfacePtr<IImage> m_pImage;
    CDocBuildTask m_build;
    CDocFrame* m_pFrame = nullptr;
    ImageFactory m_imageFactory;
    ShellOpenFunction m_shellOpen;
};
