// Qt's message boxes, input box and file dialog: the kind of box, its title and its buttons,
// and Qt's own texts in Japanese once the translations are installed.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/qt/qt_alerts.h"
#include "platform/qt/qt_japanese.h"

using namespace ov;

namespace {

// Runs inspect on the modal dialog that the next call opens, then closes it with Escape.
void OnNextModal(std::function<void(QDialog*)> inspect) {
    QTimer::singleShot(0, [inspect] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            OnNextModal(inspect);  // not up yet
            return;
        }
        inspect(dialog);
        dialog->reject();
    });
}

QStringList ButtonTexts(QWidget* dialog) {
    QStringList texts;
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->isVisible() && qobject_cast<QDialogButtonBox*>(b->parent()))
            texts << b->text().remove(QLatin1Char('&'));
    texts.sort();
    return texts;
}

}  // namespace

class QtAlertsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QVERIFY2(InstallJapanese(*QCoreApplication::instance()),
                 "qtbase_ja.qm is missing: install qt6-translations-l10n");
        QVERIFY(InstallJapanese(*QCoreApplication::instance()));  // a second call adds nothing
        QCOMPARE(QCoreApplication::instance()->findChildren<QTranslator*>().size(), 1);
        QCOMPARE(QLocale().language(), QLocale::Japanese);
    }

    void warningHasItsSignOneOkAndTheProgramsTitle() {
        QWidget parent;
        QtAlerts alerts(&parent);
        const QString text = QStringLiteral("「x.ovw」が見つかりません。");
        for (bool warning : {true, false}) {
            bool seen = false;
            OnNextModal([&](QDialog* d) {
                auto* box = qobject_cast<QMessageBox*>(d);
                QVERIFY(box);
                seen = true;
                QCOMPARE(box->icon(), warning ? QMessageBox::Warning : QMessageBox::NoIcon);
                QCOMPARE(box->windowTitle(), QStringLiteral("Orvanta"));
                QCOMPARE(box->text(), text);
                QCOMPARE(box->buttons().size(), 1);
                QCOMPARE(box->standardButton(box->buttons().first()), QMessageBox::Ok);
                QCOMPARE(ButtonTexts(box), QStringList{QStringLiteral("OK")});
                QCOMPARE(box->parentWidget(), &parent);
            });
            if (warning)
                alerts.Warning(text.toStdString());
            else
                alerts.Message(text.toStdString());
            QVERIFY(seen);
        }
    }

    void inputBoxButtonsAreJapanese() {
        QtDialogs dialogs;
        bool seen = false;
        OnNextModal([&](QDialog* d) {
            auto* box = qobject_cast<QInputDialog*>(d);
            QVERIFY(box);
            seen = true;
            QCOMPARE(box->labelText(), QStringLiteral("1から10までの数値を入力してください"));
            QCOMPARE(box->windowTitle(), QStringLiteral("線の太さの設定"));
            QCOMPARE(box->textValue(), QStringLiteral("3"));
            QCOMPARE(ButtonTexts(box),
                     (QStringList{QStringLiteral("OK"), QStringLiteral("キャンセル")}));
        });
        const auto answer =
            dialogs.InputBox("1から10までの数値を入力してください", "線の太さの設定", "3");
        QVERIFY(seen);
        QVERIFY(!answer);  // closed with Escape: cancelled
    }

    // Run from the build tree, where no examples are installed beside the program: the
    // dialog starts in the source tree's.
    void fileDialogIsJapaneseStartsInTheExamplesAndOffersConstructionFiles() {
        QtDialogs dialogs;
        bool seen = false;
        OnNextModal([&](QDialog* d) {
            auto* box = qobject_cast<QFileDialog*>(d);
            QVERIFY(box);
            seen = true;
            QCOMPARE(box->fileMode(), QFileDialog::ExistingFile);
            QVERIFY2(ButtonTexts(box).contains(QStringLiteral("キャンセル")),
                     qPrintable(ButtonTexts(box).join(QLatin1Char(','))));
            QCOMPARE(box->directory().canonicalPath(),
                     QDir(QStringLiteral(ORVANTA_EXAMPLES)).canonicalPath());
            QCOMPARE(box->nameFilters(), (QStringList{QStringLiteral("作図ファイル (*.ovw)"),
                                                      QStringLiteral("すべてのファイル (*)")}));
            QCOMPARE(box->selectedNameFilter(), QStringLiteral("作図ファイル (*.ovw)"));
        });
        QCOMPARE(dialogs.OpenFile(), std::string());
        QVERIFY(seen);
    }
};

QTEST_MAIN(QtAlertsTest)
#include "qt_alerts_test.moc"
