// Qt's own dialogs in Japanese: the default locale and Qt's translations.
#pragma once

#include <QCoreApplication>

namespace ov {

// Makes Japanese the default locale and installs Qt's Japanese translations (qtbase_ja.qm
// from Qt's translations folder) on app, once. False when they are not installed: Qt's file
// dialog and dialog buttons then stay English.
bool InstallJapanese(QCoreApplication& app);

}  // namespace ov
