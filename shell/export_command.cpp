/*
 * Takes an export from the user's choice through a background task to its result. Export builds
 * the dialog from one filter table, and ResolveExportChoice turns the chosen name and filter text
 * back into a format through the same table. ExportTo then gives the task its own copy of the
 * settings, and Finished reports to the listener and the user. The same scene flag has to go to
 * the dialog and to the resolution, because it decides which rows of the table count.
 */
#include "shell/export_command.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include "document/build_failure.h"
#include "document/doc_resources.h"
#include "document/tendril_doc.h"
#include "platform/message_box.h"
#include "shell/resources/app_settings.h"
#include "support/formatting.h"

namespace {

constexpr char kFolderKey[] = "Export/Folder";
constexpr char kFormatKey[] = "Export/Format";

// The dialog's filters, in the order it lists them; those of the formats the document exports in.
struct FilterRow {
    ExportFormat format;
    const char* name;
    const char* patterns;  // the first is the extension added to a name without one
};

// The order matters beyond the list itself: the first row the document exports in is the fallback
// selection. One row may serve two formats, as the glTF one does, and its first pattern then gives
// the extension.
constexpr FilterRow kFilters[] = {
    {ExportFormat::kPng, QT_TRANSLATE_NOOP("CExportCommand", "PNG picture"), "*.png"},
    {ExportFormat::kBmp, QT_TRANSLATE_NOOP("CExportCommand", "BMP picture"), "*.bmp"},
    {ExportFormat::kSvg, QT_TRANSLATE_NOOP("CExportCommand", "SVG drawing"), "*.svg"},
    {ExportFormat::kPdf, QT_TRANSLATE_NOOP("CExportCommand", "PDF document"), "*.pdf"},
    {ExportFormat::kGif, QT_TRANSLATE_NOOP("CExportCommand", "Animated GIF, the picture growing"), "*.gif"},
    {ExportFormat::kWebP, QT_TRANSLATE_NOOP("CExportCommand", "Animated WebP, the picture growing"),
     "*.webp"},
    {ExportFormat::kGlb, QT_TRANSLATE_NOOP("CExportCommand", "glTF 2.0 mesh"), "*.glb *.gltf"},
    {ExportFormat::kObj, QT_TRANSLATE_NOOP("CExportCommand", "OBJ mesh"), "*.obj"},
    {ExportFormat::kStl, QT_TRANSLATE_NOOP("CExportCommand", "STL mesh, for printing"), "*.stl"},
};

QString Translate(const char* text) {
    return QCoreApplication::translate("CExportCommand", text);
}

// A format without a row in the export table counts as one the document does not export in.
bool Exports(ExportFormat format, bool scene) {
    const ExportFormatRow* row = FindExportFormat(format);
    return row != nullptr && ExportsFrom(*row, scene);
}

// This text is also the key by which FilterOf finds the row again, so the dialog's filters and the
// lookup must both be built here. An example is "PNG picture (*.png)".
QString FilterText(const FilterRow& row) {
    return Translate(row.name) + QStringLiteral(" (") + QLatin1String(row.patterns) + QLatin1Char(')');
}

// The extension a filter adds: its first pattern's, without "*.".
QString FilterSuffix(const FilterRow& row) {
    // For "*.glb *.gltf" the section is "*.glb", and dropping two characters leaves "glb".
    return QString::fromLatin1(row.patterns).section(QLatin1Char(' '), 0, 0).mid(2);
}

// The result points into the static table and is null when no row open to this kind of document
// has that text.
const FilterRow* FilterOf(const QString& text, bool scene) {
    for (const FilterRow& row : kFilters) {
        if (Exports(row.format, scene) && FilterText(row) == text)
            return &row;
    }
    return nullptr;
}

std::optional<ExportChoice> ChooseWithDialog(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return ExportChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
}

}  // namespace

std::unique_ptr<QFileDialog> NewExportDialog(QWidget* parent, bool scene, const QString& folder,
                                             const QString& name, ExportFormat format) {
    QStringList filters;
    QString selected;
    QString suffix;
    for (const FilterRow& row : kFilters) {
        if (!Exports(row.format, scene))
            continue;
        filters.append(FilterText(row));
        // kGltf has no row of its own, so it selects the kGlb row but keeps "gltf" as the suffix.
        const bool chosen =
            row.format == format || (format == ExportFormat::kGltf && row.format == ExportFormat::kGlb);
        // The first usable row is taken provisionally and replaced when the wanted format turns
        // up. If the document does not export in that format, the first row stays selected, with
        // its own suffix.
        if (selected.isEmpty() || chosen) {
            selected = filters.back();
            suffix = chosen && format == ExportFormat::kGltf ? QStringLiteral("gltf") : FilterSuffix(row);
        }
    }
    auto dialog =
        std::make_unique<QFileDialog>(parent, Translate(QT_TRANSLATE_NOOP("CExportCommand", "Export")));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(selected);
    // A name typed without an extension gets the selected filter's, before the dialog asks whether to
    // replace an existing file, so that it asks about the file that will be written.
    dialog->setDefaultSuffix(suffix);
    QFileDialog* shown = dialog.get();
    // Keeps the default suffix in step with the filter the user picks. The dialog is both sender
    // and context, so the connection ends with it and the captured pointer cannot outlive it.
    QObject::connect(shown, &QFileDialog::filterSelected, shown, [shown, scene](const QString& filter) {
        if (const FilterRow* row = FilterOf(filter, scene))
            shown->setDefaultSuffix(FilterSuffix(*row));
    });
    dialog->setDirectory(folder);
    dialog->selectFile(name + QLatin1Char('.') + suffix);
    return dialog;
}

std::pair<ExportFormat, QString> ResolveExportChoice(const ExportChoice& choice, bool scene) {
    // A typed extension wins over the filter: "fern.svg" under the PNG filter is written as SVG
    // when the document exports in SVG. An extension that names no such format is kept as part of
    // the name, so "fern.v2" under the PNG filter becomes "fern.v2.png".
    const ExportFormat typed = ExportFormatOfPath(choice.path.toStdString());
    if (Exports(typed, scene))
        return {typed, choice.path};
    const FilterRow* row = FilterOf(choice.filter, scene);
    // Without a matching filter no format can be settled, and Export stops on kNone before it
    // remembers or writes anything.
    if (row == nullptr)
        return {ExportFormat::kNone, choice.path};
    return {row->format, choice.path + QLatin1Char('.') + FilterSuffix(*row)};
}

CExportCommand::CExportCommand(CTendrilDoc& doc, QWidget* window, CProgressDisplay& progress)
    : m_doc(doc), m_pWindow(window), m_progress(progress), m_choose(ChooseWithDialog) {}

bool CExportCommand::Export() {
    // Checked before the dialog opens, so the user is not asked for a file while another export is
    // still running.
    if (IsRunning())
        return false;
    const bool scene = m_doc.m_bVrml != 0;
    const QFileInfo document(QString::fromStdString(m_doc.GetPathName()));
    QSettings settings = AppSettings();
    QString folder = settings.value(QLatin1String(kFolderKey)).toString();
    // The last folder written to; else the document's, where it may be written to (the gallery that
    // came with the program is not); else the user's own.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        const QFileInfo documentFolder(document.absolutePath());
        // The test of GetPathName keeps an unsaved document, which has no folder of its own, from
        // supplying one.
        const bool writable =
            !m_doc.GetPathName().empty() && documentFolder.isDir() && documentFolder.isWritable();
        folder = writable ? documentFolder.absoluteFilePath() : QDir::homePath();
    }
    // completeBaseName drops only the last extension: "fern.v2.tdl" suggests "fern.v2".
    const QString name = m_doc.GetPathName().empty()
                             ? QCoreApplication::translate("CDocumentFiles", "Untitled")
                             : document.completeBaseName();
    const ExportFormat remembered =
        ExportFormatNamed(settings.value(QLatin1String(kFormatKey)).toString().toStdString());
    const std::unique_ptr<QFileDialog> dialog = NewExportDialog(m_pWindow, scene, folder, name, remembered);
    const std::optional<ExportChoice> choice = m_choose(*dialog);
    if (!choice)
        return false;
    const auto [format, path] = ResolveExportChoice(*choice, scene);
    if (format == ExportFormat::kNone)
        return false;
    // Remembered before the export starts, so the choice is kept even if the writing fails later.
    settings.setValue(QLatin1String(kFolderKey), QFileInfo(path).absolutePath());
    // The row cannot be null here: ResolveExportChoice returns a format other than kNone only
    // after Exports has found its row.
    settings.setValue(QLatin1String(kFormatKey), QString::fromLatin1(FindExportFormat(format)->extension));
    return ExportTo(path, format);
}

bool CExportCommand::ExportTo(const QString& path, ExportFormat format) {
    // The QPointer turns null once the window is destroyed, and no export is started without a
    // window.
    if (!m_pWindow)
        return false;
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString phase =
        Translate(QT_TRANSLATE_NOOP("CExportCommand", "Exporting %1...")).arg(QFileInfo(path).fileName());
    // The settings as they are now: a change made while the export runs is the document's alone.
    const CPictureSettings settings = m_doc;
    // The callback holds its own copy of the absolute path, since it runs after this call has
    // returned and the caller's string may be gone.
    return m_task.Start(m_pWindow, settings, format, absolute.toStdString(), m_progress, phase.toStdString(),
                        [this, absolute](const ExportResult& result) { Finished(absolute, result); });
}

void CExportCommand::Finished(const QString& path, const ExportResult& result) {
    // Stays empty for a written file, and an empty reason means that no message is shown.
    QString why;
    switch (result.status) {
        case ExportStatus::kWritten:
            break;
        case ExportStatus::kBuildFailed: {
            why = QString::fromStdString(LoadStdString(IDS_TOO_COMPLEX));
            // The cause is sought in the settings the task was given, not in the document's, which
            // may have changed since the export began.
            const std::string cause = BuildFailureCause(m_task.Settings(), true);
            if (!cause.empty())
                why += QLatin1Char('\n') + QString::fromStdString(cause);
            break;
        }
        case ExportStatus::kNoImage:
            why = QString::fromStdString(LoadStdString(IDS_CANT_CREATE_IMAGE));
            break;
        case ExportStatus::kNotWritten:
            why = QString::fromStdString(result.error);
            break;
    }
    // The listener is told before the message box, which waits for the user, so the frame's
    // commands are not held back until it is closed.
    if (m_onDone)
        m_onDone();
    if (why.isEmpty())
        return;
    // Both values go in through one arg call, so a "%2" inside the file name is left alone instead
    // of being replaced by the reason.
    const QString text =
        Translate(QT_TRANSLATE_NOOP("CExportCommand", "Can't export %1.\n%2")).arg(path, why);
    AfxMessageBox(text.toStdString().c_str(), MB_OK | MB_ICONEXCLAMATION);
}
