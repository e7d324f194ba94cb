#pragma once

class QFileDialog;

namespace ecr {

// Makes a file dialog speak the user interface's language and show its
// details whole: Qt's own dialog (whose texts come from Qt's Russian
// translations, which a native dialog would not use), file types named in
// Russian ("Папка", "Файл XCH"), and columns of the detail view wide enough
// for a size, a type and a date with its time. Call before exec().
void prepareFileDialog(QFileDialog& dialog);

} // namespace ecr
