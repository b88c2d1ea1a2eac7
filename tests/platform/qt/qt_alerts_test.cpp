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
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/qt/qt_alerts.h"
#include "platform/qt/qt_japanese.h"

using namespace ov;

namespace {

// Runs act on the modal dialog that the next call opens.
void WhenModal(std::function<void(QDialog*)> act) {
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            WhenModal(act);  // not up yet
            return;
        }
        act(dialog);
    });
}

// Runs inspect on the modal dialog that the next call opens, then closes it with Escape.
void OnNextModal(std::function<void(QDialog*)> inspect) {
    WhenModal([inspect](QDialog* dialog) {
        inspect(dialog);
        dialog->reject();
    });
}

// What both file dialogs offer, construction files first.
QStringList ConstructionFilters() {
    return {QStringLiteral("作図ファイル (*.ovw)"), QStringLiteral("すべてのファイル (*)")};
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
            QCOMPARE(box->nameFilters(), ConstructionFilters());
            QCOMPARE(box->selectedNameFilter(), QStringLiteral("作図ファイル (*.ovw)"));
        });
        QCOMPARE(dialogs.OpenFile(), std::string());
        QVERIFY(seen);
    }

    // The save dialog starts at the suggested file, offers construction files first and adds
    // ".ovw" to a name without an extension before it asks about replacing a file.
    void saveDialogOffersConstructionFilesAndAddsTheExtension() {
        QTemporaryDir folder;
        const QString suggested = folder.filePath(QStringLiteral("三角形.ovw"));
        QtDialogs dialogs;
        bool seen = false;
        OnNextModal([&](QDialog* d) {
            auto* box = qobject_cast<QFileDialog*>(d);
            QVERIFY(box);
            seen = true;
            QCOMPARE(box->acceptMode(), QFileDialog::AcceptSave);
            QCOMPARE(box->defaultSuffix(), QStringLiteral("ovw"));
            QCOMPARE(box->directory().canonicalPath(), QDir(folder.path()).canonicalPath());
            QCOMPARE(box->selectedFiles().value(0), suggested);
            QCOMPARE(box->nameFilters(), ConstructionFilters());
            QCOMPARE(ButtonTexts(box),
                     (QStringList{QStringLiteral("キャンセル"), QStringLiteral("保存(S)")}));
        });
        QCOMPARE(dialogs.SaveFile(suggested.toStdString()), std::string());  // Escape
        QVERIFY(seen);

        // A typed name without an extension comes back with one.
        WhenModal([](QDialog* d) {
            auto* box = qobject_cast<QFileDialog*>(d);
            QVERIFY(box);
            box->selectFile(QStringLiteral("図1"));
            QMetaObject::invokeMethod(box, "accept");
        });
        const std::string chosen = dialogs.SaveFile(suggested.toStdString());
        QCOMPARE(QString::fromStdString(chosen), folder.filePath(QStringLiteral("図1.ovw")));
    }

    // "保存しますか": save, discard and cancel, with Qt's Japanese button texts.
    void unsavedChangesQuestionHasThreeAnswers() {
        QWidget parent;
        QtDialogs dialogs(&parent);
        const QMessageBox::StandardButton pressed[] = {QMessageBox::Save, QMessageBox::Discard,
                                                       QMessageBox::Cancel};
        const SaveChoice answers[] = {SaveChoice::Save, SaveChoice::Discard, SaveChoice::Cancel};
        for (int i = 0; i < 3; ++i) {
            QStringList texts;
            WhenModal([&, i](QDialog* d) {
                auto* box = qobject_cast<QMessageBox*>(d);
                QVERIFY(box);
                QCOMPARE(box->text(), QStringLiteral("保存しますか"));
                QVERIFY(box->informativeText().contains(QStringLiteral("tri.ovw")));
                QCOMPARE(box->windowTitle(), QStringLiteral("Orvanta"));
                QCOMPARE(box->parentWidget(), &parent);
                texts = ButtonTexts(box);
                box->button(pressed[i])->click();
            });
            QCOMPARE(dialogs.AskToSave("tri.ovw"), answers[i]);
            QCOMPARE(texts, (QStringList{QStringLiteral("キャンセル"), QStringLiteral("保存"),
                                         QStringLiteral("変更を破棄")}));
        }
    }
};

QTEST_MAIN(QtAlertsTest)
#include "qt_alerts_test.moc"
