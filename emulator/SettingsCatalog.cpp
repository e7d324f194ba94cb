#include "SettingsCatalog.h"

namespace ecremu {

ModelProfile profileForModel(int model)
{
    ModelProfile profile;
    profile.model = model;
    profile.description = QStringLiteral("Эмулятор ККТ");
    profile.values = {{11, 3, 0, 3}, {12, 3, 0, 3}, {13, 0, 0, 100}, {14, 0, 0, 100}, {82, 0, 0, 3}};
    profile.captions = {{119, QString(), 10}, {120, QString(), 10}};
    return profile;
}

} // namespace ecremu
