#include "vdialogsize.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QWidget>

namespace VDialogSize {

int titleWidth(const QWidget *window)
{
    const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // Window managers draw an icon and three buttons, each about as wide as the bar is high, in
    // a bar about twice as high as the text, and leave a margin at each end.
    const int decorations = 4 * 2 * title.height() + 2 * title.height();
    return title.horizontalAdvance(window->windowTitle()) + decorations;
}

void fitContent(QWidget *dialog)
{
    dialog->adjustSize();
    const int width = titleWidth(dialog);
    dialog->setMinimumWidth(width);
    if (dialog->width() < width) {
        dialog->resize(width, dialog->height());
    }
}

}
