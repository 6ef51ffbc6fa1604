// File > Export: the dialog's formats for a picture and for a VRML document in both languages, the
// format from the typed name or the filter, the folder and format remembered, the export made from the
// settings as they were when it started while the document goes on, and a failure told with the old
// file kept.
#include <sys/stat.h>

#include <QFileDialog>
#include <QImage>
#include <QLabel>

#include "document/doc_resources.h"
#include "shell/export_command.h"
#include "shell/resources/shell_ids.h"
#include "tests/common/test_env.h"
#include "tests/shell/shell_fixture.h"

using ExportTest = ShellTest;

namespace {

// Waits until the frame's export has ended and its outcome is in.
bool WaitForExport(FrameUnderTest& f) {
    const bool ended = PumpUntil([&] { return !f.frame.Export().IsRunning(); });
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    return ended;
}

}  // namespace

TEST_F(ExportTest, TheDialogOffersTheDocumentsFormatsInItsLanguage) {
    const struct {
        bool russian, scene;
        QStringList filters;
    } cases[] = {
        {false,
         false,
         {"PNG picture (*.png)", "BMP picture (*.bmp)", "SVG drawing (*.svg)", "PDF document (*.pdf)",
          "Animated GIF, the picture growing (*.gif)", "Animated WebP, the picture growing (*.webp)"}},
        {false,
         true,
         {"PNG picture (*.png)", "BMP picture (*.bmp)", "SVG drawing (*.svg)", "PDF document (*.pdf)",
          "glTF 2.0 mesh (*.glb *.gltf)", "OBJ mesh (*.obj)", "STL mesh, for printing (*.stl)"}},
        {true,
         false,
         {"Изображение PNG (*.png)", "Изображение BMP (*.bmp)", "Рисунок SVG (*.svg)", "Документ PDF (*.pdf)",
          "Анимированный GIF: рост изображения (*.gif)", "Анимированный WebP: рост изображения (*.webp)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filters.join(", ").toStdString());
        InstallInterfaceLanguage(c.russian);
        const auto dialog = NewExportDialog(nullptr, c.scene, "/tmp", "fern", ExportFormat::kPdf);
        EXPECT_EQ(dialog->nameFilters(), c.filters);
        EXPECT_EQ(dialog->selectedNameFilter(), c.filters[3]);
        EXPECT_EQ(dialog->defaultSuffix(), "pdf");
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // Another filter chosen, another extension for a bare name.
        emit dialog->filterSelected(c.filters[4]);
        EXPECT_EQ(dialog->defaultSuffix(), c.scene ? "glb" : "gif");
    }
    InstallInterfaceLanguage(false);
    // A format the document has none of selects the first filter.
    EXPECT_EQ(NewExportDialog(nullptr, true, "/tmp", "fern", ExportFormat::kGif)->selectedNameFilter(),
              "PNG picture (*.png)");
}

TEST_F(ExportTest, TheTypedExtensionOrElseTheFilterNamesTheFormat) {
    const QString png = "PNG picture (*.png)", gif = "Animated GIF, the picture growing (*.gif)",
                  mesh = "glTF 2.0 mesh (*.glb *.gltf)";
    const struct {
        ExportChoice choice;
        bool scene;
        ExportFormat format;
        QString path;
    } cases[] = {
        {{"/p/fern.svg", png}, false, ExportFormat::kSvg, "/p/fern.svg"},
        {{"/p/fern.WEBP", png}, false, ExportFormat::kWebP, "/p/fern.WEBP"},
        {{"/p/fern", gif}, false, ExportFormat::kGif, "/p/fern.gif"},
        {{"/p/fern.jpg", gif}, false, ExportFormat::kGif, "/p/fern.jpg.gif"},
        {{"/p/tree.gltf", mesh}, true, ExportFormat::kGltf, "/p/tree.gltf"},
        {{"/p/tree.gif", png}, true, ExportFormat::kPng, "/p/tree.gif.png"},   // a scene has no growth
        {{"/p/fern.stl", gif}, false, ExportFormat::kGif, "/p/fern.stl.gif"},  // nor a picture a mesh
        {{"/p/fern", "Tendril File (*.tdl)"}, false, ExportFormat::kNone, "/p/fern"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.choice.path.toStdString());
        const auto [format, path] = ResolveExportChoice(c.choice, c.scene);
        EXPECT_EQ(format, c.format);
        EXPECT_EQ(path, c.path);
    }
}

TEST_F(ExportTest, ExportsTheSettingsAsTheyWereWhileTheDocumentGoesOn) {
    auto f = NewFrame();
    const QString folder = QString::fromStdString(testenv::MakeTempDir("export"));
    QString openedIn, suggested, selected;
    f->frame.Export().SetChooser([&](QFileDialog& dialog) -> std::optional<ExportChoice> {
        openedIn = dialog.directory().absolutePath();
        suggested = dialog.selectedFiles().value(0);
        selected = dialog.selectedNameFilter();
        return ExportChoice{folder + "/snowflake", "PNG picture (*.png)"};
    });
    const COLORREF line = f->doc.m_crLine;
    QAction* exportAction = f->frame.Actions().Action(ID_FILE_EXPORT);
    ASSERT_NE(exportAction, nullptr);
    exportAction->trigger();
    EXPECT_TRUE(suggested.endsWith("/Untitled.png")) << suggested.toStdString();
    // The export runs from its own copy: a change now is the document's alone.
    f->doc.m_crLine = RGB(255, 0, 0);
    ASSERT_TRUE(WaitForExport(*f));
    EXPECT_TRUE(messages.empty()) << messages.front();
    const QImage written(folder + "/snowflake.png");
    ASSERT_EQ(written.size(), QSize(f->doc.m_nImageWidth, f->doc.m_nImageHeight));
    bool lineColour = false, red = false;
    for (int y = 0; y < written.height(); ++y) {
        for (int x = 0; x < written.width(); ++x) {
            const QRgb p = written.pixel(x, y);
            lineColour = lineColour || (qRed(p) == GetRValue(line) && qGreen(p) == GetGValue(line) &&
                                        qBlue(p) == GetBValue(line));
            red = red || p == qRgb(255, 0, 0);
        }
    }
    EXPECT_TRUE(lineColour);
    EXPECT_FALSE(red);
    EXPECT_EQ(TextPaneOf(f->frame)->text(), "Ready");

    // The next Export opens where the last one wrote, with its format; a growth animation this time.
    f->frame.Export().SetChooser([&](QFileDialog& dialog) -> std::optional<ExportChoice> {
        openedIn = dialog.directory().absolutePath();
        selected = dialog.selectedNameFilter();
        return ExportChoice{folder + "/grow.gif", selected};
    });
    f->frame.OnCommand(ID_FILE_EXPORT);
    EXPECT_EQ(openedIn, folder);
    EXPECT_EQ(selected, "PNG picture (*.png)");
    EXPECT_EQ(TextPaneOf(f->frame)->text(), "Exporting grow.gif...");
    EXPECT_FALSE(exportAction->isEnabled());  // one export at a time
    ASSERT_TRUE(WaitForExport(*f));
    EXPECT_TRUE(exportAction->isEnabled());
    EXPECT_EQ(testenv::ReadFile((folder + "/grow.gif").toStdString()).substr(0, 6), "GIF89a");
    EXPECT_EQ(AppSettings().value("Export/Format").toString(), "gif");
}

TEST_F(ExportTest, AFailureIsToldAndTheOldFileKept) {
    auto f = NewFrame();
    const std::string folder = testenv::MakeTempDir("export-refused");
    const std::string kept = folder + "/kept.pdf";
    ASSERT_TRUE(testenv::WriteFile(kept, "old"));
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ASSERT_TRUE(f->frame.Export().ExportTo(QString::fromStdString(kept), ExportFormat::kPdf));
    ASSERT_TRUE(WaitForExport(*f));
    chmod(folder.c_str(), 0755);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0],
              "Can't export " + kept + ".\ncan't write " + kept + ": the folder " + folder + " is read-only");
    EXPECT_EQ(testenv::ReadFile(kept), "old");

    // A script that does not build: the program's message and why.
    f->doc.m_strAxiom = "F[F";
    ASSERT_TRUE(f->frame.Export().ExportTo(QString::fromStdString(folder + "/bad.svg"), ExportFormat::kSvg));
    ASSERT_TRUE(WaitForExport(*f));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].rfind("Can't export " + folder + "/bad.svg.\nToo complex script!\n", 0), 0u)
        << messages[1];
    EXPECT_EQ(testenv::NamesIn(folder), std::vector<std::string>({"kept.pdf"}));
}

TEST_F(ExportTest, AVrmlDocumentExportsItsMesh) {
    auto f = NewFrame();
    ASSERT_TRUE(f->frame.Files().OpenDocumentFile(TENDRIL_SOURCE_DIR "/examples/tree-3d-bush.tdl"));
    WaitForBuild(*f);
    const std::string folder = testenv::MakeTempDir("export-mesh");
    ASSERT_TRUE(f->frame.Export().ExportTo(QString::fromStdString(folder + "/bush.stl"), ExportFormat::kStl));
    ASSERT_TRUE(WaitForExport(*f));
    EXPECT_TRUE(messages.empty());
    EXPECT_GT(testenv::ReadFile(folder + "/bush.stl").size(), 84u);  // the header, the count, triangles
}
