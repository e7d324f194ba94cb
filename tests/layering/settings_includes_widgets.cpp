// Not part of the build: a file of the settings library that includes Qt
// Widgets, which the Qt Core layers do not link.
// tst_layers_core_without_widgets passes only when the compiler refuses it.
#include <QWidget>
