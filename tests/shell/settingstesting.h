// Fixtures shared by the tests of the configuration dialogs: an environment of the test's own,
// the modules and pages of a dialog, the buttons it shows, and answering its question.

#pragma once

#include <vcmodule.h>
#include <vpagewidget.h>
#include <vpagewidgetitem.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <utility>

namespace SettingsTesting {

// Call from the test's initMain(), before the application object exists: home and the XDG
// folders point to a temporary folder, so that the settings and state files are the test's.
inline void prepareEnvironment()
{
    static const QTemporaryDir home;
    const QByteArray path = QFile::encodeName(home.path());
    qputenv("HOME", path);
    qputenv("XDG_RUNTIME_DIR", path);
    for (const char *variable : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) {
        qputenv(variable, path + '/' + variable);
    }
}

// Returns the live module of id `id` among `dialog`'s pages, or null.
inline VCModule *module(const QWidget &dialog, const QString &id)
{
    for (VCModule *candidate : dialog.findChildren<VCModule *>()) {
        if (candidate->metaData().pluginId() == id) {
            return candidate;
        }
    }
    return nullptr;
}

// The page widget of `dialog`.
inline VPageWidget *pages(const QWidget &dialog)
{
    return dialog.findChild<VPageWidget *>();
}

// The names of the pages below `parent` (the top-level pages for null).
inline QStringList pageNames(const QWidget &dialog, VPageWidgetItem *parent = nullptr)
{
    QStringList names;
    for (const VPageWidgetItem *item : pages(dialog)->pages(parent)) {
        names.append(item->name());
    }
    return names;
}

// The page named `name`, searched through the whole tree, or null.
inline VPageWidgetItem *page(const QWidget &dialog, const QString &name, VPageWidgetItem *parent = nullptr)
{
    for (VPageWidgetItem *item : pages(dialog)->pages(parent)) {
        if (item->name() == name) {
            return item;
        }
        if (VPageWidgetItem *below = page(dialog, name, item)) {
            return below;
        }
    }
    return nullptr;
}

// The buttons `box` shows, in a fixed order, each disabled one marked "(off)":
// "OK Cancel Apply(off) Reset(off) Defaults".
inline QString shownButtons(const QDialogButtonBox *box)
{
    const std::pair<QDialogButtonBox::StandardButton, const char *> order[] = {
        {QDialogButtonBox::Ok, "OK"},
        {QDialogButtonBox::Cancel, "Cancel"},
        {QDialogButtonBox::Close, "Close"},
        {QDialogButtonBox::Apply, "Apply"},
        {QDialogButtonBox::Reset, "Reset"},
        {QDialogButtonBox::RestoreDefaults, "Defaults"},
        {QDialogButtonBox::Help, "Help"},
    };
    QStringList shown;
    for (const auto &[which, name] : order) {
        const QPushButton *button = box->button(which);
        if (button && button->isVisibleTo(box)) {
            shown.append(QString::fromLatin1(name) + (button->isEnabled() ? QString() : QStringLiteral("(off)")));
        }
    }
    return shown.join(QLatin1Char(' '));
}

// What a question box asked.
struct Question {
    bool asked = false;
    QString title;
    QString text;
};

// Answers the next modal question box with `answer` and records it in `question`.
inline void answerNextQuestion(QMessageBox::StandardButton answer, Question *question)
{
    QTimer::singleShot(0, qApp, [answer, question] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            *question = {true, box->windowTitle(), box->text()};
            box->button(answer)->click();
        }
    });
}

} // namespace SettingsTesting
