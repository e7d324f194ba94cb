#pragma once

class QWidget;

namespace ecr {

struct SettingRow;

// Makes a settings row's label name its editor: the label's buddy, so that a
// screen reader reads the label for the editor and a click on the label puts
// the focus into it. Where Qt cannot find the label from the editor (they
// have different parents, or a second editor shares the label) the editor
// takes the label's text as its accessible name. A grid that no label names
// is named by the caption of its page's tab. Calling it again changes nothing.
void nameEditorsByLabel(const SettingRow& row, QWidget* page);

} // namespace ecr
