// Installing Qt's Japanese translations.
#include "platform/qt/qt_japanese.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace ov {

bool InstallJapanese(QCoreApplication& app) {
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    QLocale::setDefault(japanese);
    const QString name = QStringLiteral("OrvantaQtJapanese");
    // The translator is named and made a direct child of app, so a repeated call finds it and
    // returns without loading again. The default locale is still set on every call.
    if (app.findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly)) return true;
    auto* translator = new QTranslator(&app);
    translator->setObjectName(name);
    // The file looked up is "qtbase" + "_" + the locale, for example qtbase_ja.qm. On failure the
    // translator is deleted, so no empty child stays behind and a later call tries again.
    if (!translator->load(japanese, QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

}  // namespace ov
