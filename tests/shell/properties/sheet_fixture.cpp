/*
 * Drives the property sheet for the tests: it creates the application on demand, replaces the
 * message box function by one that records the text and answers OK, and plays key presses into the
 * sheet's widgets. SetUp has to run before a sheet is opened, because widgets need the
 * application. Recorded messages pile up until a test clears them. TearDown destroys the sheet
 * while the recording function is still in place, and only then restores the previous one.
 */
#include "tests/shell/properties/sheet_fixture.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QtTest/QTest>
#include <cstdlib>

#include "document/new_document_values.h"

void WidgetApp() {
    if (QApplication::instance())
        return;
    // Qt reads this when the application is constructed, so it has to be set before that; the 1
    // overwrites a value already in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // QApplication keeps referring to argc and argv for its whole life, hence the static storage.
    static int argc = 1;
    static char name[] = "properties_tests";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // lives until the process ends
    if (const char* size = std::getenv("TENDRIL_SHOTS_POINT_SIZE")) {
        QFont font = QApplication::font();
        font.setPointSize(std::atoi(size));
        QApplication::setFont(font);
    }
}

void SheetTest::SetUp() {
    WidgetApp();
    m_previousBox = SetMessageBoxFunction([this](const char* text, UINT, UINT) {
        messages.push_back(QString::fromUtf8(text ? text : ""));
        return IDOK;
    });
}

void SheetTest::TearDown() {
    sheet.reset();
    SetMessageBoxFunction(m_previousBox);
}

void SheetTest::OpenSheet(const CPictureSettings& values) {
    sheet = std::make_unique<CPropertySheetDialog>(values);
    sheet->show();
}

void SheetTest::OpenSheet() {
    OpenSheet(NewDocumentValues());
}

void SheetTest::Type(QLineEdit* edit, const QString& text) {
    edit->selectAll();
    // keyClicks with an empty text sends no key at all, so the selected text is removed with
    // Delete.
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        QTest::keyClicks(edit, text);
}

CPictureSettings SheetTest::Values() const {
    CPictureSettings values;
    sheet->GetValues(values);
    return values;
}

QString SheetTest::LabelOf(const QWidget* control) const {
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        if (label->buddy() == control)
            return label->text().remove(u'&');
    return QStringLiteral("<no label>");
}

void SheetTest::ExpectRefused(QLineEdit* edit, const QString& message) {
    EXPECT_TRUE(sheet->isVisible());
    // A dialog that has not finished also reports Rejected, so the visibility check above is what
    // tells the two apart.
    EXPECT_EQ(sheet->result(), QDialog::Rejected);  // not accepted
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], message);
    // Both sides are mapped to their control, so it doesn't matter whether the spin or its inner
    // edit holds the focus.
    EXPECT_EQ(ControlOf(sheet->focusWidget()), ControlOf(edit));
    EXPECT_EQ(edit->selectedText(), edit->text());
}

bool SheetTest::ActivateSheet() {
    sheet->activateWindow();
    return QTest::qWaitForWindowActive(sheet.get());
}

QWidget* SheetTest::ControlOf(QWidget* widget) {
    if (widget && qobject_cast<QAbstractSpinBox*>(widget->parentWidget()))
        return widget->parentWidget();
    return widget;
}

QWidget* SheetTest::FocusedControl() {
    return ControlOf(QApplication::focusWidget());
}

std::vector<const QWidget*> SheetTest::FocusByTab(QWidget* first, std::size_t count) {
    first->setFocus(Qt::TabFocusReason);
    std::vector<const QWidget*> visited{FocusedControl()};
    while (visited.size() < count) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(FocusedControl());
    }
    return visited;
}

void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

void SheetTest::Shoot(const QString& name) const {
    const char* folder = std::getenv("TENDRIL_SHOTS_DIR");
    if (!folder)
        return;
    const QString base = QString::fromLocal8Bit(folder) + u'/' + name;
    sheet->adjustSize();
    EXPECT_TRUE(sheet->grab().save(base + QStringLiteral(".png")));
    if (messages.empty())
        return;
    QMessageBox box(QMessageBox::Warning, sheet->windowTitle(), messages.back(), QMessageBox::Ok);
    box.show();
    EXPECT_TRUE(box.grab().save(base + QStringLiteral("_message.png")));
}
