#pragma once

class QWidget;

// Sizing dialogs to what they show: their contents, and their title in the window manager's
// title bar, which a window narrower than its title cuts short.
namespace VDialogSize {

// The least width at which a title bar shows `window`'s title whole: the text in the title
// font, and room for the window's icon and the usual three buttons.
int titleWidth(const QWidget *window);

// Gives `dialog` the size its layout asks for, at least titleWidth() wide, and keeps that width
// as its minimum. Call it once the contents are in place.
void fitContent(QWidget *dialog);

}
