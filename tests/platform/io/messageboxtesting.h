// Answering the modal boxes that the code under test shows, from the event loop they run.

#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>

namespace MessageBoxTesting {

// Waits for the next modal message box, notes its text in `text` and presses `button`.
inline void answerNextBox(QString *text, QMessageBox::StandardButton button = QMessageBox::Ok)
{
    QTimer::singleShot(0, qApp, [text, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            answerNextBox(text, button);
            return;
        }
        *text = box->text();
        box->button(button)->click();
    });
}

}
