/*
 * Ties a job's error report to a window by showing the job's error string in a message box.
 */
#include "vdialogjobuidelegate.h"

#include <vjob.h>
#include <vmessagebox.h>

VDialogJobUiDelegate::VDialogJobUiDelegate(Flags flags, QWidget *window)
    : VJobUiDelegate(flags)
    , m_window(window)
{
}

VDialogJobUiDelegate::~VDialogJobUiDelegate() = default;

QWidget *VDialogJobUiDelegate::window() const
{
    return m_window;
}

void VDialogJobUiDelegate::showErrorMessage()
{
    // Without a job there is no error to show.
    if (const VJob *serving = job()) {
        VMessageBox::error(m_window, serving->errorString());
    }
}
