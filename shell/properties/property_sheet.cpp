/*
 * Runs the sheet and writes to values only after OK, so Cancel leaves them untouched.
 */
#include "shell/properties/property_sheet.h"

#include "shell/properties/property_sheet_dialog.h"

bool EditPictureProperties(QWidget* parent, CPictureSettings& values) {
    CPropertySheetDialog sheet(values, parent);
    if (sheet.exec() != QDialog::Accepted)
        return false;
    sheet.GetValues(values);
    return true;
}
