// The property sheet of a new document, shown offscreen and never run modally: tests drive its
// widgets, accept or reject it and read the values back. Message boxes are captured.
#pragma once

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/picture_settings.h"
#include "platform/message_box.h"
#include "shell/properties/property_sheet_dialog.h"

class QLineEdit;
class QWidget;

// The one application of the test binary.
void WidgetApp();

class SheetTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A new sheet on values (a new document's by default), shown.
    void OpenSheet(const CPictureSettings& values);
    void OpenSheet();
    // Types text into edit as the user would: the old text selected and replaced.
    static void Type(QLineEdit* edit, const QString& text);
    // The values the sheet hands back.
    CPictureSettings Values() const;
    // The text of the label whose buddy is control, without its mnemonic marker.
    QString LabelOf(const QWidget* control) const;
    // Makes the sheet the active window, so that focus and shortcuts work as on a desktop.
    bool ActivateSheet();
    // The control a widget belongs to: a spin edit rather than its inner edit.
    static QWidget* ControlOf(QWidget* widget);
    // The control that has the focus (a spin edit rather than its inner edit).
    static QWidget* FocusedControl();
    // Puts the focus on first and presses Tab until count controls were visited; their list.
    static std::vector<const QWidget*> FocusByTab(QWidget* first, std::size_t count);
    // With TENDRIL_SHOTS_DIR set, saves a picture of the sheet as name.png there, and one of the
    // last message as it would be shown, as name_message.png. TENDRIL_SHOTS_POINT_SIZE sets the
    // font size of the whole binary, to look at the pages in a large font.
    void Shoot(const QString& name) const;
    // Expects the sheet still open after a refused value: exactly one message, the focus on edit
    // with all its text selected.
    void ExpectRefused(QLineEdit* edit, const QString& message);

    CLSystemProp& LSystem() const { return *sheet->LSystemPage(); }
    CViewProp& View() const { return *sheet->ViewPage(); }

    std::unique_ptr<CPropertySheetDialog> sheet;
    std::vector<QString> messages;

  private:
    MessageBoxFunction m_previousBox;
};

// Readable QStrings in failure messages.
void PrintTo(const QString& text, std::ostream* out);
